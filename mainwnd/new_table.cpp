// A new, empty table; the block keeps its size until the next resize.
#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"

void NewTable(HWND hwnd) {
    bFileOpen = 0;
    nCurrent = 0;
    nRecords = 0;
    bSelected = 0;
    bUnsaved = 0;
    ClearForm();
    SendMessage(hwndList, LB_RESETCONTENT, 0, 0);
    InvalidateRect(hwndStatbar, nullptr, TRUE);
    EnableWindow(ToolButtons[BTN_NEW], TRUE);
    SetFocus(hwndFields[0]);
}
