// Writing a label file: the records back to back, 152 bytes each, no header.
#include "labels/labels.h"

BOOL WriteLabelRecords(HFILE file, const LabelRecord* records, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (_lwrite(file, &records[i], sizeof(LabelRecord)) != sizeof(LabelRecord)) return FALSE;
    return TRUE;
}
