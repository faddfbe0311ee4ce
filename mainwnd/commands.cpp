// The command dispatcher. A command that has a tool bar button disables that button while it
// runs, so that a second press cannot start it again, and enables it on every way out.
#include "dialogs/address_lists.h"
#include "dialogs/dialogs.h"
#include "dialogs/stock_dialog.h"
#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include "res/resource.h"
#include <translate.h>

namespace {

void PrintCommand(HWND hwnd) {
    if (bSelected) {
        PrintSelectedLabel(hwnd);
        return;
    }
    MessageBox(hwnd, _("Open a file and/or double click\n on one of the labels in the listbox. "),
               _("Quorvane - No label selected to print"), MB_OK | MB_ICONINFORMATION);
}

// With changes that no file has, the question about them is the only one asked.
void ExitCommand(HWND hwnd) {
    BOOL quit = HasUnsavedWork() ? QuerySaveChanges(hwnd)
                                 : MessageBox(hwnd, _("Are you sure you want to quit?"), AppCaption, MB_OKCANCEL) == IDOK;
    if (quit) CloseMainWindow(hwnd);
}

// The edit control does the work; before any field was used there is nothing to act on.
void SendToActiveField(UINT message) {
    if (hwndActiveField) SendMessage(hwndActiveField, message, 0, 0);
}

void AboutCommand(HWND hwnd) {
    FARPROC instance = MakeProcInstance((FARPROC)ABOUTDBPROC, hInst);
    DialogBox(hInst, "About", hwnd, instance);
    FreeProcInstance(instance);
}

}  // namespace

LRESULT DoCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
    case 0:
    case 1:
    case 2:
    case 3:
        // Whatever the notification: the clipboard commands act on the field last used.
        hwndActiveField = hwndFields[wParam];
        return 0;
    case IDC_LABEL_LIST:
        if (HIWORD(lParam) != LBN_DBLCLK) return 0;
        SelectLabel();
        return 1;
    case IDM_STORE_LABEL:
        EnableWindow(ToolButtons[BTN_LABEL], FALSE);
        StoreLabel();
        EnableWindow(ToolButtons[BTN_LABEL], TRUE);
        return 0;
    case IDM_TRASH_LABEL:
        TrashCommand(hwnd);
        return 0;
    case IDM_FILE_NEW:
        // NewTable enables the button again itself, before it moves the focus.
        EnableWindow(ToolButtons[BTN_NEW], FALSE);
        if (QuerySaveChanges(hwnd)) NewTable(hwnd);
        else EnableWindow(ToolButtons[BTN_NEW], TRUE);
        return 0;
    case IDM_FILE_OPEN:
        EnableWindow(ToolButtons[BTN_OPEN], FALSE);
        OpenCommand(hwnd);
        EnableWindow(ToolButtons[BTN_OPEN], TRUE);
        return 0;
    case IDM_FILE_SAVE:
        // The Save command enables the button again itself, on each of its paths.
        EnableWindow(ToolButtons[BTN_SAVE], FALSE);
        SaveCommand(hwnd);
        return 0;
    case IDM_FILE_SAVEAS:
        SaveAsCommand(hwnd);
        return 0;
    case IDM_FILE_PRINT:
        EnableWindow(ToolButtons[BTN_PRINT], FALSE);
        PrintCommand(hwnd);
        EnableWindow(ToolButtons[BTN_PRINT], TRUE);
        return 0;
    case IDM_FILE_PRINT_LABELS:
        EnableWindow(ToolButtons[BTN_PRINT], FALSE);
        PrintLabelsCommand(hwnd);
        EnableWindow(ToolButtons[BTN_PRINT], TRUE);
        return 0;
    case IDM_FILE_EXIT:
        ExitCommand(hwnd);
        return 0;
    case IDM_FILE_IMPORT:
        ImportCommand(hwnd);
        return 0;
    case IDM_FILE_EXPORT:
        ExportCommand(hwnd);
        return 0;
    case IDM_EDIT_CUT:
        SendToActiveField(WM_CUT);
        return 0;
    case IDM_EDIT_COPY:
        SendToActiveField(WM_COPY);
        return 0;
    case IDM_EDIT_PASTE:
        SendToActiveField(WM_PASTE);
        return 0;
    case IDM_EDIT_DELETE:
        SendToActiveField(WM_CLEAR);
        return 0;
    case IDM_EDIT_ERASE:
        EraseLabelCommand(hwnd);
        return 0;
    case IDM_HELP_CREATING:
    case IDM_HELP_EDITING:
    case IDM_HELP_DELETING:
    case IDM_HELP_PRINTING:
    case IDM_HELP_FORM:
    case IDM_HELP_SELECTING:
        ShowHelp(hwnd, wParam);
        return 0;
    case IDM_HELP_ABOUT:
        AboutCommand(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, WM_COMMAND, wParam, lParam);
    }
}
