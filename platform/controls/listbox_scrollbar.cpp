// The list box's vertical scroll bar: arrows, a track for page steps, and a thumb to drag.
// It lives in the non-client vscroll area that the window's WS_VSCROLL reserves.
#include <windows.h>

#include <algorithm>

#include "control_common.h"
#include "listbox_internal.h"
#include "user/nonclient.h"

namespace controls {

namespace {

// Worked out anew for each paint, press and drag from the window layout and the list state, so
// there is no copy to keep in step.
struct Parts {
    display::IRect bar;  // window coordinates
    display::IRect up;
    display::IRect down;
    display::IRect track;  // between the arrows
    display::IRect thumb;  // empty when everything fits
    int travel = 0;        // track height less the thumb's
};

Parts parts_of(HWND hwnd, ListState* st) {
    Parts p;
    user::Window* w = user::window_from_handle(hwnd);
    if (!w) return p;
    p.bar = user::layout_nonclient(w).vscroll;
    if (p.bar.empty()) return p;
    int width = p.bar.width();
    // Square arrows, unless the bar is too short for two of them: 16 wide and 20 high gives each
    // arrow 10 pixels and leaves no track, hence no thumb.
    int arrow = std::min(width, p.bar.height() / 2);
    p.up = {p.bar.left, p.bar.top, p.bar.right, p.bar.top + arrow};
    p.down = {p.bar.left, p.bar.bottom - arrow, p.bar.right, p.bar.bottom};
    p.track = {p.bar.left, p.up.bottom, p.bar.right, p.down.top};
    int most = max_top(hwnd, st);
    int thumb = std::min(width, p.track.height());
    // The thumb stays empty when there is nothing to scroll or no room for it; painting and
    // pressing both take that as a disabled bar. The test of `most` also guards the division
    // below.
    if (most > 0 && p.track.height() >= thumb && thumb > 0) {
        p.travel = p.track.height() - thumb;
        // Maps top 0..most onto 0..travel. With travel 84, most 12 and top 3 the thumb sits 21
        // pixels below the start of the track.
        int y = p.track.top + int(long(p.travel) * std::clamp(st->top, 0, most) / most);
        p.thumb = {p.bar.left, y, p.bar.right, y + thumb};
    }
    return p;
}

RECT rect_of(const display::IRect& r) {
    return RECT{int16_t(r.left), int16_t(r.top), int16_t(r.right), int16_t(r.bottom)};
}

void box(HDC hdc, const display::IRect& r, bool pressed) {
    RECT rc = rect_of(r);
    fill_sys(hdc, rc, COLOR_BTNFACE);
    frame_color(hdc, rc, GetSysColor(COLOR_WINDOWFRAME));
    // Too small to hold the light and shadow lines inside the frame.
    if (r.width() < 4 || r.height() < 4) return;
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    RECT top{int16_t(r.left + 1), int16_t(r.top + 1), int16_t(r.right - 1), int16_t(r.top + 2)};
    RECT left{int16_t(r.left + 1), int16_t(r.top + 1), int16_t(r.left + 2), int16_t(r.bottom - 1)};
    RECT bottom{int16_t(r.left + 1), int16_t(r.bottom - 2), int16_t(r.right - 1), int16_t(r.bottom - 1)};
    RECT right{int16_t(r.right - 2), int16_t(r.top + 1), int16_t(r.right - 1), int16_t(r.bottom - 1)};
    fill_color(hdc, top, pressed ? shadow : light);
    fill_color(hdc, left, pressed ? shadow : light);
    // A pressed box has its shadow at the top and left alone, which makes it look sunk in.
    if (!pressed) {
        fill_color(hdc, bottom, shadow);
        fill_color(hdc, right, shadow);
    }
}

void arrow(HDC hdc, const display::IRect& r, bool up, bool enabled, bool pressed) {
    box(hdc, r, pressed);
    COLORREF color = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0), cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
    // The triangle is built from one-pixel lines, each 2 * i + 1 wide, starting at the tip. A
    // button 16 wide gives size 4 and lines of 1, 3, 5 and 7 pixels, growing downward for the up
    // arrow and upward for the down arrow.
    int size = std::max(2, r.width() / 4);
    for (int i = 0; i < size; ++i) {
        int y = up ? cy - size / 2 + i : cy + size / 2 - i;
        RECT line{int16_t(cx - i), int16_t(y), int16_t(cx + i + 1), int16_t(y + 1)};
        fill_color(hdc, line, color);
    }
}

}  // namespace

void paint_listbox_scrollbar(HWND hwnd, ListState* st) {
    Parts p = parts_of(hwnd, st);
    if (p.bar.empty()) return;
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc) return;
    bool enabled = !p.thumb.empty() && IsWindowEnabled(hwnd);
    arrow(hdc, p.up, true, enabled, st->drag == ListState::Drag::LineUp);
    arrow(hdc, p.down, false, enabled, st->drag == ListState::Drag::LineDown);
    if (!p.track.empty()) {
        RECT tr = rect_of(p.track);
        fill_sys(hdc, tr, COLOR_SCROLLBAR);
        RECT l{tr.left, tr.top, int16_t(tr.left + 1), tr.bottom};
        RECT r{int16_t(tr.right - 1), tr.top, tr.right, tr.bottom};
        fill_sys(hdc, l, COLOR_WINDOWFRAME);
        fill_sys(hdc, r, COLOR_WINDOWFRAME);
        if (!p.thumb.empty()) box(hdc, p.thumb, false);
    }
    ReleaseDC(hwnd, hdc);
}

void scrollbar_press(HWND hwnd, ListState* st, int screenX, int screenY) {
    user::Window* w = user::window_from_handle(hwnd);
    if (!w) return;
    int ox, oy;
    user::client_origin_on_screen(w, ox, oy);
    // The client origin on the screen less the client area's offset in the window is the window's
    // corner. With the origin at 102 and an offset of 2 the corner is 100, so screen x 250 becomes
    // 150.
    int x = screenX - (ox - w->client.left), y = screenY - (oy - w->client.top);
    Parts p = parts_of(hwnd, st);
    if (!p.bar.contains(x, y) || p.thumb.empty()) return;  // disabled when all fits
    using Drag = ListState::Drag;
    if (p.up.contains(x, y)) {
        // Set before the message is sent, so that any painting done while it is handled already
        // shows the arrow pressed.
        st->drag = Drag::LineUp;
        SendMessage(hwnd, WM_VSCROLL, SB_LINEUP, 0);
    } else if (p.down.contains(x, y)) {
        st->drag = Drag::LineDown;
        SendMessage(hwnd, WM_VSCROLL, SB_LINEDOWN, 0);
    } else if (p.thumb.contains(x, y)) {
        st->drag = Drag::Thumb;
        // Remembered so that the thumb keeps the same point under the pointer during the drag
        // instead of jumping to it.
        st->thumb_grab = y - p.thumb.top;
    } else if (y < p.thumb.top) {
        st->drag = Drag::PageUp;
        SendMessage(hwnd, WM_VSCROLL, SB_PAGEUP, 0);
    } else {
        st->drag = Drag::PageDown;
        SendMessage(hwnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    }
    SetCapture(hwnd);
    // Looked up again because the handlers run by the messages above may have destroyed the
    // window.
    w = user::window_from_handle(hwnd);
    if (w) w->nonclient_dirty = true;
}

void scrollbar_drag(HWND hwnd, ListState* st, int clientX, int clientY) {
    if (st->drag != ListState::Drag::Thumb) return;
    user::Window* w = user::window_from_handle(hwnd);
    if (!w) return;
    Parts p = parts_of(hwnd, st);
    // Travel is 0 when there is no thumb or it fills the track; the division below needs it
    // positive.
    if (p.travel <= 0) return;
    int y = clientY + w->client.top - st->thumb_grab - p.track.top;
    int most = max_top(hwnd, st);
    // The reverse of the mapping in parts_of, rounded to the nearest item: with travel 84 and most
    // 12, y 25 gives (300 + 42) / 84 = 4. The clamp holds the thumb at the ends when the pointer
    // goes past them.
    int top = int((long(std::clamp(y, 0, p.travel)) * most + p.travel / 2) / p.travel);
    SendMessage(hwnd, WM_VSCROLL, SB_THUMBTRACK, MAKELONG(top, 0));
}

void scrollbar_release(HWND hwnd, ListState* st) {
    // Read before drag is cleared, since only a thumb drag ends with a final position message.
    bool thumb = st->drag == ListState::Drag::Thumb;
    st->drag = ListState::Drag::None;
    if (GetCapture() == hwnd) ReleaseCapture();
    if (thumb) SendMessage(hwnd, WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(st->top, 0));
    SendMessage(hwnd, WM_VSCROLL, SB_ENDSCROLL, 0);
    if (user::Window* w = user::window_from_handle(hwnd)) w->nonclient_dirty = true;
}

}  // namespace controls
