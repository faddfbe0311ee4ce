// The menu help line and the progress texts of the status bar's left pane.
#include "bars/bars.h"

#include "mainwnd/command_table.h"
#include "mainwnd/mainwnd.h"
#include "res/resource.h"
#include <translate.h>

namespace {

// The help line of what the menu highlights: a popup of the menu bar (found by its handle) or a
// command of the command table. The menu closing, the system menu, a separator and a command
// without a help line leave the pane empty.
LPCSTR MenuHelpLine(WPARAM wParam, WORD flags) {
    if (flags == 0xFFFF) return "";
    if (flags & MF_POPUP) {
        const HMENU popups[MENU_POPUPS] = {FilePopup, EditPopup, HelpPopup};
        for (int i = 0; i < MENU_POPUPS; ++i)
            if (HMENU(wParam) == popups[i]) return MenuBar[i].help;
        return "";
    }
    // An item is looked up by its id, among the popups' as among the commands'.
    for (const MenuBarPopup& popup : MenuBar)
        if (popup.id == wParam) return popup.help;
    const Command* command = FindCommand(wParam);
    return command && command->statusHelp ? command->statusHelp : "";
}

}  // namespace

void ShowMenuHelp(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    LPCSTR help = _(MenuHelpLine(wParam, LOWORD(lParam)));

    RECT rc;
    GetClientRect(hwnd, &rc);
    RECT text = StatusHelpRect(rc.right, rc.bottom);

    HDC hdc = GetDC(hwnd);
    SetBkMode(hdc, TRANSPARENT);
    SelectObject(hdc, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    HPEN oldPen = SelectObject(hdc, HPEN(GetStockObject(NULL_PEN)));
    Rectangle(hdc, cxChar + 1, 5, rc.right - 25 * cxChar, rc.bottom - 1);
    HFONT oldFont = SelectObject(hdc, StatusFont);
    DrawText(hdc, help, -1, &text, STATUS_TEXT_FORMAT);
    SelectObject(hdc, oldFont);
    SelectObject(hdc, oldPen);
    ReleaseDC(hwnd, hdc);
    NameStatusBar(hwnd, help);
}

// Sent before a label file is read or written, so the text is on the screen while the disk
// works; it stays until the next menu selection or repaint clears the pane.
void ShowProgress(HWND hwnd, WPARAM wParam) {
    LPCSTR progress;
    if (wParam == STATUS_READING) progress = _("Reading file...");
    else if (wParam == STATUS_WRITING) progress = _("Writing file...");
    else return;

    RECT rc;
    GetClientRect(hwnd, &rc);
    RECT text = StatusHelpRect(rc.right, rc.bottom);
    HDC hdc = GetDC(hwnd);
    SetBkMode(hdc, TRANSPARENT);
    HFONT oldFont = SelectObject(hdc, StatusFont);
    DrawText(hdc, progress, -1, &text, STATUS_TEXT_FORMAT);
    SelectObject(hdc, oldFont);
    ReleaseDC(hwnd, hdc);
    NameStatusBar(hwnd, progress);
}
