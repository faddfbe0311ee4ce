// The command dispatcher: the notifications of the form fields and the label list, then every
// command of the command table. A command that has a busy button disables it while it runs,
// so that a second press cannot start it again, and enables it on every way out.
#include "labels/labels.h"
#include "mainwnd/command_table.h"
#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include "res/resource.h"

namespace {

void RunCommand(HWND hwnd, const Command& command) {
    HWND busy = command.busyButton >= 0 ? ToolButtons[command.busyButton] : HWND();
    if (busy) EnableWindow(busy, FALSE);
    command.handler(hwnd, command);
    if (busy && !command.handlerEnablesBusyButton) EnableWindow(busy, TRUE);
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
    }
    if (const Command* command = FindCommand(UINT(wParam))) {
        RunCommand(hwnd, *command);
        return 0;
    }
    return DefWindowProc(hwnd, WM_COMMAND, wParam, lParam);
}
