// Colours and background mode of a context.
#include "device_context.h"

using namespace gdi;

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

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = context_from(hdc);
    if (!dc) return 0x80000000;
    COLORREF previous = dc->background_color;
    dc->background_color = color;
    return previous;
}

COLORREF GetBkColor(HDC hdc) {
    DeviceContext* dc = context_from(hdc);
    return dc ? dc->background_color : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = context_from(hdc);
    if (!dc) return 0x80000000;
    COLORREF previous = dc->text_color;
    dc->text_color = color;
    return previous;
}

COLORREF GetTextColor(HDC hdc) {
    DeviceContext* dc = context_from(hdc);
    return dc ? dc->text_color : 0;
}
