#include "lists/list_files.h"

#include <cstring>

FileReadResult ReadWholeFile(LPCSTR path, LONG limit, std::string* bytes) {
    OFSTRUCT of;
    if (OpenFile(path, &of, OF_EXIST) <= 0) return FILE_NOT_FOUND;
    HFILE file = OpenFile(path, &of, OF_READ);
    if (file == HFILE_ERROR) return FILE_UNREADABLE;
    LONG size = _llseek(file, 0, 2);
    if (size < 0 || _llseek(file, 0, 0) != 0) {
        _lclose(file);
        return FILE_UNREADABLE;
    }
    if (size > limit) {
        _lclose(file);
        return FILE_TOO_LARGE;
    }
    bytes->assign(size_t(size), '\0');
    LONG done = 0;
    while (done < size) {
        UINT chunk = UINT(size - done > 32768 ? 32768 : size - done);
        UINT got = _lread(file, bytes->data() + done, chunk);
        if (got != chunk) {
            _lclose(file);
            return FILE_UNREADABLE;
        }
        done += LONG(got);
    }
    _lclose(file);
    return FILE_READ;
}

BOOL WriteWholeFile(LPCSTR path, const std::string& bytes, UINT* error) {
    OFSTRUCT of;
    of.nErrCode = 0;
    if (error) *error = 0;
    HFILE file = CreateReplacement(path, &of, 0);
    if (file == HFILE_ERROR) {
        if (error) *error = of.nErrCode;
        return FALSE;
    }
    BOOL written = TRUE;
    for (size_t done = 0; done < bytes.size() && written;) {
        UINT chunk = UINT(bytes.size() - done > 32768 ? 32768 : bytes.size() - done);
        written = _lwrite(file, bytes.data() + done, chunk) == chunk;
        done += chunk;
    }
    BOOL replaced = CloseReplacement(file, written, &of) != REPLACE_FAILED && written;
    if (!replaced && error) *error = of.nErrCode;
    return replaced;
}

FileReadResult ReadLabelRecords(LPCSTR path, std::vector<LabelRecord>* records) {
    std::string bytes;
    FileReadResult result = ReadWholeFile(path, MAX_LIST_BYTES, &bytes);
    if (result != FILE_READ) return result;
    records->resize(bytes.size() / sizeof(LabelRecord));
    if (!records->empty()) std::memcpy(records->data(), bytes.data(), records->size() * sizeof(LabelRecord));
    for (LabelRecord& record : *records)
        for (char* line : record.Line)
            if (!std::memchr(line, 0, 38)) line[37] = 0;
    return FILE_READ;
}
