// Dialog items by id: their handles, texts and numbers, and the dialog's units.
#include <cstdlib>

#include "dialog.h"
#include "gdi/profile.h"

using namespace user;

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = window_from_handle(dialog);
    if (!w) return HWND();
    // Only direct children are searched, and the first match in their order wins when ids repeat.
    // The id is compared in 16 bits, so -1 looks for 65535.
    for (HWND h : w->children)
        if (Window* c = window_from_handle(h); c && c->id == WORD(id)) return h;
    return HWND();
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    return w && w->is_child() ? int(w->id) : 0;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) { SetWindowText(GetDlgItem(dialog, id), text); }

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int max) {
    if (!buffer || max <= 0) return 0;
    buffer[0] = 0;
    return GetWindowText(GetDlgItem(dialog, id), buffer, max);
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[16];
    // Signed values are read as 16 bits, so 65535 is written as "-1".
    if (isSigned)
        wsprintf(text, "%d", int(int16_t(value)));
    else
        wsprintf(text, "%u", unsigned(value));
    SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    // Cleared first, so that each early return below reports failure; the 0 it returns could also
    // be a real value.
    if (translated) *translated = FALSE;
    char text[64];
    if (!GetDlgItem(dialog, id)) return 0;
    GetDlgItemText(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ') ++p;
    bool negative = false;
    if (isSigned && *p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9') return 0;
    long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        // Checked after each digit, so value is at most 65535 before the next multiplication and
        // cannot overflow.
        if (value > 65535) return 0;  // too large for the 16-bit result
    }
    while (*p == ' ') ++p;
    if (*p) return 0;  // something that is not a number follows
    if (negative) value = -value;
    // "40000" fails here when signed but passes as unsigned; "-1" passes and comes back as 65535.
    if (isSigned && (value < -32768 || value > 32767)) return 0;
    if (translated) *translated = TRUE;
    return UINT(WORD(value));
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

void MapDialogRect(HWND dialog, RECT* rect) {
    DialogExtension* d = dialog_of(dialog);
    if (!d || !rect) return;
    int bx = d->base_width, by = d->base_height;
    // Horizontal units are quarters of the base width times thousandths of widening, hence 4000:
    // 40 units at base width 8 and 1250 per mille give 100 pixels. Heights are eighths and are not
    // widened.
    rect->left = int16_t(long(rect->left) * bx * d->wide_per_mille / 4000);
    rect->right = int16_t(long(rect->right) * bx * d->wide_per_mille / 4000);
    rect->top = int16_t(rect->top * by / 8);
    rect->bottom = int16_t(rect->bottom * by / 8);
}

LONG GetDialogBaseUnits() {
    const gdi::ScreenProfile& p = gdi::screen_profile();
    return MAKELONG(p.char_width, p.char_height);
}
