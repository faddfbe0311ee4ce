// The menu help line and the progress texts of the status bar's left pane.
#include "bars/bars.h"

#include "mainwnd/mainwnd.h"
#include "res/resource.h"
#include <translate.h>

// Entry 0 is the empty line shown when the menu closes or an item has no help; the popups
// come next, found by their handles, then the commands. Separators have id 0 and find one
// of the empty entries at the end. The blanks at the ends of some texts belong to them.
const MenuHelpEntry MenuHelp[MENU_HELP_ENTRIES] = {
    {0xFFFF, ""},
    {IDM_FILE_POPUP, N_("Create, open, save, or quit           ")},
    {IDM_EDIT_POPUP, N_("Cut, copy, paste, or delete")},
    {IDM_HELP_POPUP, N_("Display help information              ")},
    {IDM_FILE_NEW, N_("Create a new label file              ")},
    {IDM_FILE_OPEN, N_("Open an existing label file         ")},
    {IDM_FILE_SAVE, N_("Save label file to disk             ")},
    {IDM_FILE_SAVEAS, N_("Save label file under a new name")},
    {IDM_FILE_PRINT, N_("Send current label to printer      ")},
    {IDM_FILE_PRINT_LABELS, N_("Print the labels on label stock")},
    {IDM_FILE_EXIT, N_("Exit to Windows                    ")},
    {IDM_FILE_IMPORT, N_("Add labels from a CSV or vCard file ")},
    {IDM_FILE_EXPORT, N_("Write the labels to CSV or vCard    ")},
    {IDM_EDIT_CUT, N_("Cut selected text to the clipboard  ")},
    {IDM_EDIT_COPY, N_("Copy selected text to the clipboard ")},
    {IDM_EDIT_PASTE, N_("Paste text to the active editbox   ")},
    {IDM_EDIT_DELETE, N_("Delete selected text              ")},
    {IDM_HELP_CREATING, N_("Help on Creating Labels")},
    {IDM_HELP_EDITING, N_("Help on Editing Lablels")},
    {IDM_HELP_DELETING, N_("Help on Deleting Labels")},
    {IDM_HELP_PRINTING, N_("Help on Printing Labels")},
    {IDM_HELP_ABOUT, N_("Display information about the program")},
    {0, ""},
    {0, ""},
    {0, ""},
    {0, ""},
};

void ShowMenuHelp(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    WORD flags = LOWORD(lParam);
    int entry = 0;
    if (flags == 0xFFFF) {
        entry = 0;
    } else if (flags & MF_POPUP) {
        HMENU popup(wParam);
        if (popup == FilePopup) entry = 1;
        else if (popup == EditPopup) entry = 2;
        else if (popup == HelpPopup) entry = 3;
    } else {
        for (int i = 0; i < MENU_HELP_ENTRIES; ++i)
            if (MenuHelp[i].id == wParam) {
                entry = i;
                break;
            }
    }

    RECT rc;
    GetClientRect(hwnd, &rc);
    RECT text = StatusHelpRect(rc.right, rc.bottom);

    HDC hdc = GetDC(hwnd);
    SetBkMode(hdc, TRANSPARENT);
    SelectObject(hdc, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    HPEN oldPen = SelectObject(hdc, HPEN(GetStockObject(NULL_PEN)));
    Rectangle(hdc, cxChar + 1, 5, rc.right - 25 * cxChar, rc.bottom - 1);
    HFONT oldFont = SelectObject(hdc, StatusFont);
    DrawText(hdc, _(MenuHelp[entry].text), -1, &text, STATUS_TEXT_FORMAT);
    SelectObject(hdc, oldFont);
    SelectObject(hdc, oldPen);
    ReleaseDC(hwnd, hdc);
    NameStatusBar(hwnd, _(MenuHelp[entry].text));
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
