// Reading a label file into the table, with nothing but the kernel's file and memory calls.
#include <cstring>

#include "labels/labels.h"

namespace {

// A line written elsewhere may fill its 38 bytes without a NUL; it keeps its first 37
// characters, so that nothing that shows or compares it runs past the line.
void TerminateLines(LabelRecord* records, int16_t count) {
    for (int16_t i = 0; i < count; ++i)
        for (int line = 0; line < 4; ++line)
            if (!std::memchr(records[i].Line[line], 0, 38)) records[i].Line[line][37] = 0;
}

}  // namespace

LONG LabelFileSize(HFILE file) {
    LONG position = _llseek(file, 0, 1);
    if (position < 0) return -1;
    LONG size = _llseek(file, 0, 2);
    if (_llseek(file, position, 0) != position) return -1;
    return size;
}

ReadResult ReadLabelRecords(LPCSTR path, LONG* held, OFSTRUCT* of) {
    HFILE file = OpenFile(path, of, OF_READ);
    if (file == HFILE_ERROR) return READ_FAILED;
    LONG size = LabelFileSize(file);
    if (size < 0) {
        // A regular file's end is found but for a size past what a LONG holds.
        of->nErrCode = ERROR_FILE_TOO_LARGE;
        _lclose(file);
        return READ_FAILED;
    }
    *held = size / LONG(sizeof(LabelRecord));
    int16_t count = int16_t(*held > MAX_RECORDS ? MAX_RECORDS : *held);

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                                DWORD(count + 1) * sizeof(LabelRecord));
    LabelRecord* records = static_cast<LabelRecord*>(GlobalLock(block));
    if (!records) {
        GlobalFree(block);
        _lclose(file);
        return READ_NO_MEMORY;
    }
    // The records in one read: at the table's limit they come to 65,360 bytes, which a
    // transfer's count still holds.
    UINT bytes = UINT(count) * UINT(sizeof(LabelRecord));
    BOOL complete = count == 0 || _lread(file, records, bytes) == bytes;
    _lclose(file);
    if (!complete) {
        GlobalUnlock(block);
        GlobalFree(block);
        return READ_FAILED;
    }
    TerminateLines(records, count);

    GlobalUnlock(hRecords);
    GlobalFree(hRecords);
    hRecords = block;
    lpRecords = records;
    nRecords = count;
    return READ_DONE;
}
