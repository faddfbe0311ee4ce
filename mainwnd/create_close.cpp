// The main window's life: its children, font, pen and record storage from WM_CREATE to WM_CLOSE.
#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
#include "res/resource.h"
#include <translate.h>

void CreateFieldFont() {
    LOGFONT lf = {};
    lf.lfHeight = SmallScreen ? 16 : 12;
    lf.lfWidth = 8;
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = 0;
    lf.lfUnderline = 0;
    lf.lfStrikeOut = 0;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_CHARACTER_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = FIXED_PITCH;
    lstrcpy(lf.lfFaceName, "Tms Rmn");
    FieldFont = CreateFontIndirect(&lf);
}

// Every child starts at 0 x 0; WM_SIZE places them. hwndMain is still 0 while this runs, so
// the window is addressed only through the handle it was given.
void CreateMainChildren(HWND hwnd) {
    // On (toggled) and not held down.
    CapsLockOn = GetKeyState(VK_CAPITAL) > 0 ? 1 : 0;
    NumLockOn = GetKeyState(VK_NUMLOCK) > 0 ? 1 : 0;

    CreateRecordStorage();
    FrameWidth = int16_t(GetSystemMetrics(SM_CXFRAME));
    GreyPen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    CreateFieldFont();

    hwndToolbar = CreateWindow("Toolbar", NULL, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd,
                               HMENU(), hInst, NULL);
    hwndStatbar = CreateWindow("Statbar", NULL, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd,
                               HMENU(), hInst, NULL);
    // No border of its own: the form painting frames it.
    hwndList = CreateWindow("listbox", NULL,
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, 0, 0, 0,
                            0, hwnd, HMENU(WORD(IDC_LABEL_LIST)), hInst, NULL);
    SendMessage(hwndList, WM_SETFONT, WPARAM(WORD(FieldFont)), 0);
    SetAccessibleName(hwndList, _("Labels"));

    // Borderless and without horizontal scrolling: a line holds what the field shows.
    for (int i = 0; i < 4; ++i) {
        hwndFields[i] = CreateWindow("edit", NULL, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd,
                                     HMENU(WORD(i)), hInst, NULL);
        SendMessage(hwndFields[i], WM_SETFONT, WPARAM(WORD(FieldFont)), 0);
        // No label stands beside a line of the form: a screen reader says which it is.
        char name[64];
        wsprintf(name, _("Line %d"), i + 1);
        SetAccessibleName(hwndFields[i], name);
    }

    SubclassFields();
    SetFocus(hwndFields[0]);
}

// Closing ends the program at once: whoever closes has asked about unsaved changes before.
void CloseMainWindow(HWND hwnd) {
    DeleteObject(GreyPen);
    DeleteObject(FieldFont);
    FreeRecordStorage();
    DestroyWindow(hwnd);
    if (hwnd == hwndMain) PostQuitMessage(0);
}
