// The status bar: four sunken panes along the bottom of the main window, showing the menu
// help line, CAPS, NUM and the record count.
#include "bars/bars.h"

#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
#include "res/resource.h"
#include <translate.h>

HFONT StatusFont;
HMENU FilePopup;
HMENU EditPopup;
HMENU HelpPopup;

// The sans face the dialogs use, at the size of a status line: easy to read, and small enough
// that "430 records" fits its pane in every language, on the smaller screen too.
void CreateStatusFont() {
    LOGFONT lf{};
    lf.lfHeight = SmallScreen ? 12 : 16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpy(lf.lfFaceName, "Helv");
    StatusFont = CreateFontIndirect(&lf);
}

RECT StatusHelpRect(int width, int height) {
    RECT r;
    SetRect(&r, cxChar + 4, 3, width - 25 * cxChar - 1, height - 1);
    return r;
}

namespace {

// A box whose top and left edges are grey and bottom and right edges white, so it looks
// pressed into the bar.
void SunkenBox(HDC hdc, int xl, int xr, int bottom) {
    SelectObject(hdc, HPEN(GetStockObject(WHITE_PEN)));
    MoveTo(hdc, xl, bottom);
    LineTo(hdc, xr, bottom);
    LineTo(hdc, xr, 3);
    SelectObject(hdc, GreyPen);
    LineTo(hdc, xl, 3);
    LineTo(hdc, xl, bottom);
}

}  // namespace

// What the panes show, for a screen reader: the help line or progress text, CAPS, NUM and
// the record count, as they are drawn.
void NameStatusBar(HWND hwnd, LPCSTR help) {
    char name[256] = "";
    char count[64] = "";
    if (nRecords > 0) wsprintf(count, _("%d records"), nRecords);
    LPCSTR panes[4] = {help, CapsLockOn ? _("CAPS") : "", NumLockOn ? _("NUM") : "", count};
    for (LPCSTR pane : panes) {
        if (!*pane) continue;
        if (*name) lstrcat(name, ", ");
        lstrcat(name, pane);
    }
    SetAccessibleName(hwnd, name);
}

// The panes keep their distances from the right edge; only the help pane follows the width.
void PaintStatusBar(HWND hwnd) {
    PAINTSTRUCT ps;
    RECT rc;
    HDC hdc = BeginPaint(hwnd, &ps);
    GetClientRect(hwnd, &rc);
    int W = rc.right;
    int H = rc.bottom;
    SetBkMode(hdc, TRANSPARENT);

    SelectObject(hdc, HPEN(GetStockObject(WHITE_PEN)));
    MoveTo(hdc, 1, 1);
    LineTo(hdc, W, 1);

    SunkenBox(hdc, W - 11 * cxChar, W - cxChar, H - 1);
    SunkenBox(hdc, W - 16 * cxChar - 2, W - 12 * cxChar, H - 1);
    SunkenBox(hdc, W - 22 * cxChar - 2, W - 17 * cxChar, H - 1);
    SunkenBox(hdc, cxChar, W - 23 * cxChar, H - 1);

    HFONT oldFont = SelectObject(hdc, StatusFont);
    RECT pane;
    if (CapsLockOn) {
        SetRect(&pane, W - 22 * cxChar, 3, W - 17 * cxChar, H - 1);
        DrawText(hdc, _("CAPS"), -1, &pane, DT_CENTER | STATUS_TEXT_FORMAT);
    }
    if (NumLockOn) {
        SetRect(&pane, W - 16 * cxChar, 3, W - 12 * cxChar, H - 1);
        DrawText(hdc, _("NUM"), -1, &pane, DT_CENTER | STATUS_TEXT_FORMAT);
    }
    if (nRecords > 0) {
        char count[64];
        wsprintf(count, _("%d records"), nRecords);
        SetRect(&pane, W - 11 * cxChar, 3, W - cxChar, H - 1);
        DrawText(hdc, count, -1, &pane, DT_CENTER | STATUS_TEXT_FORMAT);
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
    NameStatusBar(hwnd, "");
}

LRESULT STATBARWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        HMENU menu = GetMenu(GetParent(hwnd));
        FilePopup = GetSubMenu(menu, 0);
        EditPopup = GetSubMenu(menu, 1);
        HelpPopup = GetSubMenu(menu, 2);
        CreateStatusFont();
        return 0;
    }
    case WM_PAINT:
        PaintStatusBar(hwnd);
        return 0;
    case WM_MENUSELECT:
        ShowMenuHelp(hwnd, wParam, lParam);
        return 0;
    case WM_COMMAND:
        ShowProgress(hwnd, wParam);
        return 0;
    case WM_DESTROY:
        DeleteObject(StatusFont);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
