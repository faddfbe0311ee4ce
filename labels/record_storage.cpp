// The label table's storage: one movable block of nRecords + 1 slots, the last the spare slot.
#include "labels/labels.h"

void CreateRecordStorage() {
    hRecords = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(LabelRecord));
    if (!hRecords) MessageBeep(0);
    lpRecords = static_cast<LabelRecord*>(GlobalLock(hRecords));
    if (!lpRecords) MessageBeep(0);
    nRecords = 0;
    nCurrent = 0;
}

// The table is gone with its block: nothing may read the records after this.
void FreeRecordStorage() {
    GlobalUnlock(hRecords);
    GlobalFree(hRecords);
    hRecords = HGLOBAL();
    lpRecords = nullptr;
    nRecords = 0;
    nCurrent = 0;
    bSelected = 0;
}

// Sizes the block for nRecords + 1 slots. When the heap refuses, the block keeps its old size
// and contents, and the caller puts nRecords back so that table and block still agree.
BOOL ResizeRecords() {
    GlobalUnlock(hRecords);
    HGLOBAL resized = GlobalReAlloc(hRecords, DWORD(nRecords + 1) * sizeof(LabelRecord),
                                    GMEM_MOVEABLE);
    if (resized) hRecords = resized;
    lpRecords = static_cast<LabelRecord*>(GlobalLock(hRecords));
    if (!resized || !lpRecords) {
        MessageBeep(0);
        return FALSE;
    }
    return TRUE;
}
