// The label list: one item per record, its first line. The list sorts its items, so an item
// is tied to its record by nothing but that text.
#include "labels/labels.h"
#include "mainwnd/mainwnd.h"

namespace {

LRESULT AddFirstLine(int16_t record) {
    return SendMessage(hwndList, LB_ADDSTRING, 0, PTR_LPARAM(lpRecords[record].Line[0]));
}

}  // namespace

// Returns FALSE only when a strict reload failed; the main window is being closed then, and
// the caller must leave the table alone.
BOOL SyncLabelList(int mode) {
    switch (mode) {
    case LIST_ADD_CURRENT:
        AddFirstLine(nCurrent);
        break;
    case LIST_RELOAD_STRICT:
        SendMessage(hwndList, LB_RESETCONTENT, 0, 0);
        for (int16_t i = 0; i < nRecords; ++i) {
            if (AddFirstLine(i) < 0) {
                // A list that cannot show every record would let the user act on a table
                // they cannot see, so the program ends here.
                MessageBox(hwndMain, "Problem with loading listbox", "ERROR", MB_OK);
                SaveRecoveryFile();
                CloseMainWindow(hwndMain);
                return FALSE;
            }
        }
        break;
    case LIST_RELOAD:
        SendMessage(hwndList, LB_RESETCONTENT, 0, 0);
        for (int16_t i = 0; i < nRecords; ++i) AddFirstLine(i);
        break;
    }
    InvalidateRect(hwndStatbar, nullptr, TRUE);
    return TRUE;
}
