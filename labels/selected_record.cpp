// The selected record. The label list sorts its items, so a selection is known by nothing but
// its first line, which szSelected holds.
#include "labels/labels.h"

int16_t SelectedRecord() {
    for (int16_t i = 0; i < nRecords; ++i)
        if (lstrcmp(lpRecords[i].Line[0], szSelected) == 0) return i;
    return -1;
}

void FindSelectedRecord() {
    int16_t found = SelectedRecord();
    if (found >= 0) nCurrent = found;
}
