// Reading a label file, with nothing but the kernel's file and memory calls.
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

// The records in reads of at most the table's limit: at it they come to 65,360 bytes, which a
// transfer's count still holds, so that a file the table can keep is read in one.
BOOL ReadRecords(HFILE file, LabelRecord* records, int16_t count) {
    for (int16_t done = 0; done < count;) {
        int16_t part = int16_t(count - done > MAX_RECORDS ? MAX_RECORDS : count - done);
        UINT bytes = UINT(part) * UINT(sizeof(LabelRecord));
        if (_lread(file, records + done, bytes) != bytes) return FALSE;
        done = int16_t(done + part);
    }
    return TRUE;
}

}  // namespace

LONG LabelFileSize(HFILE file) {
    LONG position = _llseek(file, 0, 1);
    if (position < 0) return -1;
    LONG size = _llseek(file, 0, 2);
    if (_llseek(file, position, 0) != position) return -1;
    return size;
}

ReadResult ReadLabelFile(LPCSTR path, int16_t limit, LabelFileRecords* read, OFSTRUCT* of) {
    *read = LabelFileRecords{};
    HFILE file = OpenFile(path, of, OF_READ);
    if (file == HFILE_ERROR) return READ_FAILED;
    LONG size = LabelFileSize(file);
    if (size < 0) {
        // A regular file's end is found but for a size past what a LONG holds.
        of->nErrCode = ERROR_FILE_TOO_LARGE;
        _lclose(file);
        return READ_FAILED;
    }
    LONG held = size / LONG(sizeof(LabelRecord));
    int16_t count = int16_t(held > limit ? limit : held);

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(count + 1) * sizeof(LabelRecord));
    LabelRecord* records = static_cast<LabelRecord*>(GlobalLock(block));
    if (!records) {
        GlobalFree(block);
        _lclose(file);
        return READ_NO_MEMORY;
    }
    BOOL complete = ReadRecords(file, records, count);
    _lclose(file);
    if (!complete) {
        GlobalUnlock(block);
        GlobalFree(block);
        return READ_FAILED;
    }
    TerminateLines(records, count);
    *read = LabelFileRecords{block, records, count, held, size};
    return READ_DONE;
}

void FreeLabelFileRecords(LabelFileRecords* read) {
    if (!read->hBlock) return;
    GlobalUnlock(read->hBlock);
    GlobalFree(read->hBlock);
    *read = LabelFileRecords{};
}

ReadResult ReadLabelRecords(LPCSTR path, LONG* held, OFSTRUCT* of) {
    LabelFileRecords read;
    ReadResult result = ReadLabelFile(path, MAX_RECORDS, &read, of);
    if (result != READ_DONE) return result;
    *held = read.held;
    GlobalUnlock(hRecords);
    GlobalFree(hRecords);
    hRecords = read.hBlock;
    lpRecords = read.lpRecords;
    nRecords = read.count;
    return READ_DONE;
}
