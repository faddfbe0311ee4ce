// Helpers the predefined controls share: their per-window state, fonts and colours.
#pragma once

#include <windows.h>

#include <memory>

#include "user/window.h"

namespace controls {

// The state of type T kept with a control's window, made on first use. The window procedure
// looks it up once and hands it on: a control's helpers take the handle and the state, and the
// window itself where they read its text or style.
template <class T>
T* state_of(HWND hwnd) {
    user::Window* w = user::window_from_handle(hwnd);
    if (!w) return nullptr;
    if (T* s = dynamic_cast<T*>(w->extension.get())) return s;
    if (w->extension) return nullptr;
    w->extension = std::make_unique<T>();
    return static_cast<T*>(w->extension.get());
}

// Selects `font` into `hdc`; a font that is no longer valid (deleted) draws as the system font.
// Returns the font selected before.
inline HFONT select_font(HDC hdc, HFONT font) {
    HFONT old;
    if (font) {
        old = SelectObject(hdc, font);
        if (old) return old;
    }
    return SelectObject(hdc, HFONT(GetStockObject(SYSTEM_FONT)));
}

// Ends the press the mouse is tracking, letting go of the capture if the control still holds
// it; whether there was one.
inline bool end_tracking(HWND hwnd, bool& tracking) {
    if (!tracking) return false;
    tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    return true;
}

inline void fill_color(HDC hdc, const RECT& rc, COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    FillRect(hdc, &rc, b);
    DeleteObject(b);
}

inline void fill_sys(HDC hdc, const RECT& rc, int index) { fill_color(hdc, rc, GetSysColor(index)); }

inline void frame_color(HDC hdc, const RECT& rc, COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    FrameRect(hdc, &rc, b);
    DeleteObject(b);
}

// A device context to measure text with the control's font, given back when it goes.
struct Measure {
    HWND hwnd;
    HDC hdc;
    HFONT old;
    Measure(HWND h, HFONT font) : hwnd(h) {
        hdc = GetDC(hwnd);
        if (!hdc) {
            hwnd = HWND();
            hdc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
        }
        old = select_font(hdc, font);
    }
    ~Measure() {
        if (old) SelectObject(hdc, old);
        if (hwnd) ReleaseDC(hwnd, hdc);
        else DeleteDC(hdc);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    int width(const char* text, int count) { return count > 0 ? int(LOWORD(GetTextExtent(hdc, text, count))) : 0; }
    TEXTMETRIC metrics() {
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        return tm;
    }
};

WINDOWPROC edit_procedure();
WINDOWPROC button_procedure();
WINDOWPROC listbox_procedure();
WINDOWPROC static_procedure();

}  // namespace controls
