// Erasing the selected label: confirm, close the gap, rewrite the open file, rebuild the list.
#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include <translate.h>

namespace {

void RefuseNothingSelected(HWND hwnd) {
    MessageBox(hwnd, _("Open a file and/or double click\n on one of the labels in the listbox. "),
               _("Quorvane - No label selected to delete!"), MB_ICONINFORMATION);
}

}  // namespace

void EraseRecord(HWND hwnd, LPCSTR text) {
    char prompt[256];
    wsprintf(prompt, _("Erase %s?"), text);
    // Only OK erases: a box that could not be shown must not count as a yes.
    if (MessageBox(hwnd, prompt, AppCaption, MB_ICONEXCLAMATION | MB_OKCANCEL) != IDOK) return;

    // The erased record is kept until the block has shrunk, so that a refused resize can put
    // the table back as it was.
    LabelRecord erased = lpRecords[nCurrent];
    for (int16_t i = nCurrent; i < nRecords - 1; ++i) lpRecords[i] = lpRecords[i + 1];
    --nRecords;
    if (!ResizeRecords()) {
        ++nRecords;
        for (int16_t i = nRecords - 1; i > nCurrent; --i) lpRecords[i] = lpRecords[i - 1];
        lpRecords[nCurrent] = erased;
        return;
    }
    // A rewrite that failed leaves the erase as a change that no file has.
    bUnsaved = bFileOpen ? !SaveLabelFile(hwnd) : 1;
    if (!SyncLabelList(LIST_RELOAD_STRICT)) return;
    ClearForm();
    bSelected = 0;
    nCurrent = nRecords;
}

// The prompt names what the first field holds; the selected record is the one erased.
void TrashCommand(HWND hwnd) {
    if (!bSelected) {
        RefuseNothingSelected(hwnd);
        return;
    }
    char text[38];
    if (GetWindowText(hwndFields[0], text, sizeof text) == 0) return;
    EraseRecord(hwnd, text);
}

void EraseLabelCommand(HWND hwnd) {
    if (!bSelected) {
        RefuseNothingSelected(hwnd);
        return;
    }
    EraseRecord(hwnd, lpRecords[nCurrent].Line[0]);
}
