// The label form and the records: storing the form, selecting a record from the label list,
// showing and clearing the form.
#include <cstring>

#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include <translate.h>

namespace {

// While the "table is full" box is up, the character message of the same Enter press sends
// a second store; it must not stack a second box on the first.
bool bFullWarningUp;

void RefuseFullTable() {
    if (bFullWarningUp) return;
    bFullWarningUp = true;
    MessageBox(hwndMain, _("The label table is full: it holds 430 labels, and no more can be added."),
               AppCaption, MB_ICONEXCLAMATION);
    bFullWarningUp = false;
}

}  // namespace

// A field can hold more characters than a line keeps, so the whole text is selected, not
// only the first 38 characters.
void ClearForm() {
    for (int i = 0; i < 4; ++i) {
        SendMessage(hwndFields[i], EM_SETSEL, 0, MAKELONG(0x7FFF, 0));
        SendMessage(hwndFields[i], WM_CLEAR, 0, 0);
    }
}

void StoreLabel() {
    // The first line is read before anything changes, so a refused store alters nothing.
    char first[38];
    if (GetWindowText(hwndFields[0], first, sizeof first) == 0) return;

    int16_t appended = !bSelected;
    if (appended) {
        if (nRecords >= MAX_RECORDS) {
            RefuseFullTable();
            return;
        }
        ++nRecords;
        if (!ResizeRecords()) {
            --nRecords;
            return;
        }
    }
    // The slot is zeroed first, so no text of a former label lingers after the new lines.
    LabelRecord* record = &lpRecords[nCurrent];
    std::memset(record, 0, sizeof *record);
    lstrcpy(record->Line[0], first);
    for (int i = 1; i < 4; ++i) GetWindowText(hwndFields[i], record->Line[i], 38);

    SyncLabelList(appended ? LIST_ADD_CURRENT : LIST_RELOAD);
    bUnsaved = 1;
    nCurrent = nRecords;
    bSelected = 0;
    ClearForm();
    SetFocus(hwndFields[0]);
}

void ShowRecord() {
    FindSelectedRecord();
    for (int i = 0; i < 4; ++i) SetWindowText(hwndFields[i], lpRecords[nCurrent].Line[i]);
}

// Printing and erasing trust that a selection names a stored record, so a double click that
// finds no item, or an item that names no record, leaves the table unselected.
void SelectLabel() {
    bSelected = 0;
    nCurrent = nRecords;
    LRESULT item = SendMessage(hwndList, LB_GETCURSEL, 0, 0);
    if (item < 0) return;
    LRESULT length = SendMessage(hwndList, LB_GETTEXTLEN, WPARAM(item), 0);
    if (length < 0 || length >= LRESULT(sizeof szSelected)) return;
    SendMessage(hwndList, LB_GETTEXT, WPARAM(item), PTR_LPARAM(szSelected));
    FindSelectedRecord();
    if (nCurrent == nRecords) return;
    bSelected = 1;
    ClearForm();
    ShowRecord();
}
