// The label list: one item per record, its first line. The list sorts its items, so an item
// is tied to its record by nothing but that text.
#include <algorithm>
#include <numeric>

#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include <translate.h>

namespace {

LRESULT AddFirstLine(int16_t record) {
    return SendMessage(hwndList, LB_ADDSTRING, 0, PTR_LPARAM(lpRecords[record].Line[0]));
}

// The records in the list's order, first lines equal but for case in table order: where one
// sorted insert after another would put them. Added in this order, each lands at the list's
// end, so a reload sorts once instead of moving the list at every insert.
void ListOrder(int16_t* order) {
    std::iota(order, order + nRecords, int16_t(0));
    std::sort(order, order + nRecords, [](int16_t a, int16_t b) {
        int difference = lstrcmpi(lpRecords[a].Line[0], lpRecords[b].Line[0]);
        return difference != 0 ? difference < 0 : a < b;
    });
}

}  // namespace

// Returns FALSE only when a strict reload failed; the main window is being closed then, and
// the caller must leave the table alone.
BOOL SyncLabelList(int mode) {
    switch (mode) {
    case LIST_ADD_CURRENT:
        AddFirstLine(nCurrent);
        break;
    case LIST_RELOAD_STRICT: {
        int16_t order[MAX_RECORDS];
        ListOrder(order);
        SendMessage(hwndList, LB_RESETCONTENT, 0, 0);
        for (int16_t i = 0; i < nRecords; ++i) {
            if (AddFirstLine(order[i]) < 0) {
                // A list that cannot show every record would let the user act on a table
                // they cannot see, so the program ends here.
                MessageBox(hwndMain, _("Problem with loading listbox"), _("ERROR"), MB_OK);
                SaveRecoveryFile(hwndMain);
                CloseMainWindow(hwndMain);
                return FALSE;
            }
        }
        break;
    }
    case LIST_RELOAD: {
        int16_t order[MAX_RECORDS];
        ListOrder(order);
        SendMessage(hwndList, LB_RESETCONTENT, 0, 0);
        for (int16_t i = 0; i < nRecords; ++i) AddFirstLine(order[i]);
        break;
    }
    }
    InvalidateRect(hwndStatbar, nullptr, TRUE);
    return TRUE;
}
