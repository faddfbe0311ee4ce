// Colours and background mode of a context.
#include <utility>

#include "device_context.h"

using namespace gdi;

namespace {

// The background and text colours are set and read alike: a bad handle sets nothing and
// answers 0x80000000 (no colour) when setting, black when reading.
COLORREF replace_color(HDC hdc, COLORREF DeviceContext::*field, COLORREF color) {
    DeviceContext* dc = context_from(hdc);
    return dc ? std::exchange(dc->*field, color) : 0x80000000;
}

COLORREF color_of(HDC hdc, COLORREF DeviceContext::*field) {
    DeviceContext* dc = context_from(hdc);
    return dc ? dc->*field : 0;
}

}  // namespace

int SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = context_from(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = dc->background_mode;
    dc->background_mode = mode;
    return previous;
}

int GetBkMode(HDC hdc) {
    DeviceContext* dc = context_from(hdc);
    return dc ? dc->background_mode : 0;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) { return replace_color(hdc, &DeviceContext::background_color, color); }

COLORREF GetBkColor(HDC hdc) { return color_of(hdc, &DeviceContext::background_color); }

COLORREF SetTextColor(HDC hdc, COLORREF color) { return replace_color(hdc, &DeviceContext::text_color, color); }

COLORREF GetTextColor(HDC hdc) { return color_of(hdc, &DeviceContext::text_color); }
