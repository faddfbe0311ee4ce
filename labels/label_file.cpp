// The label file: the table's records back to back, 152 bytes each, no header.
#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
#include "res/resource.h"

namespace {

// The text of a failure message: what went wrong, then the file's path.
void ReportFileError(HWND owner, LPCSTR what, LPCSTR path) {
    char text[300];
    lstrcpy(text, what);
    lstrcat(text, path);
    MessageBox(owner, text, AppCaption, MB_ICONEXCLAMATION);
}

}  // namespace

// The file chosen in szDlgFile becomes the current file only once its records are the table:
// after a failure the table, the selection, the form, the current file and the title are all
// as they were, so that the next Save or Erase writes the file that was open before.
BOOL OpenLabelFile(HWND owner) {
    OFSTRUCT of;
    if (OpenFile(szDlgFile, &of, OF_EXIST) <= 0) {
        MessageBox(owner, "File not found!", AppCaption, MB_ICONEXCLAMATION);
        return FALSE;
    }
    SendMessage(hwndStatbar, WM_COMMAND, STATUS_READING, 0);
    LONG held = 0;
    ReadResult result = ReadLabelRecords(szDlgFile, &held);
    if (result != READ_DONE) {
        if (result == READ_FAILED) ReportFileError(owner, "Cannot read ", szDlgFile);
        if (result == READ_NO_MEMORY) MessageBeep(0);
        InvalidateRect(hwndStatbar, nullptr, TRUE);
        return FALSE;
    }
    lstrcpy(szFileName, szDlgFile);
    lstrcpy(szFilePath, szDlgFile);
    ClearForm();
    nCurrent = nRecords;
    bSelected = 0;
    bUnsaved = 0;
    // A file with more records than the table keeps is not written back without a new name:
    // saving or erasing over it would drop the records that were not read.
    bFileOpen = held <= MAX_RECORDS;
    if (!SyncLabelList(LIST_RELOAD_STRICT)) return FALSE;
    if (held > MAX_RECORDS) {
        char text[200];
        wsprintf(text,
                 "The file holds %ld labels; the first %d were read, as many as the table can "
                 "keep.\nSave asks for a file name, so that this file keeps all its labels.",
                 held, MAX_RECORDS);
        MessageBox(owner, text, AppCaption, MB_ICONEXCLAMATION);
    }
    return TRUE;
}

// Writes the table to a new file beside the current one, and only when every byte is on the
// disk puts it in the old file's place: a full disk or a failed write leaves the old file
// whole. Returns FALSE, after telling the user, when the file was not written.
BOOL SaveLabelFile(HWND owner) {
    if (!bFileOpen) {
        lstrcpy(szFileName, szDlgFile);
        lstrcpy(szFilePath, szDlgFile);
    }
    SendMessage(hwndStatbar, WM_COMMAND, STATUS_WRITING, 0);

    // A name beside the file that no other file has, so that no file of the user's is emptied.
    char temporary[272];
    OFSTRUCT of;
    int attempt = 0;
    do {
        if (attempt == 0) wsprintf(temporary, "%s.tmp", szFilePath);
        else wsprintf(temporary, "%s.tmp%d", szFilePath, attempt);
    } while (OpenFile(temporary, &of, OF_EXIST) > 0 && ++attempt < 100);

    BOOL written = FALSE;
    HFILE file = attempt < 100 ? OpenFile(temporary, &of, OF_CREATE | OF_WRITE) : HFILE_ERROR;
    if (file != HFILE_ERROR) {
        written = TRUE;
        for (int16_t i = 0; i < nRecords && written; ++i)
            written = _lwrite(file, &lpRecords[i], sizeof(LabelRecord)) == sizeof(LabelRecord);
        if (_lclose(file) != 0) written = FALSE;
        if (written) written = MoveFileEx(temporary, szFilePath, MOVEFILE_REPLACE_EXISTING);
        if (!written) OpenFile(temporary, &of, OF_DELETE);
    }
    InvalidateRect(hwndStatbar, nullptr, TRUE);
    if (!written) ReportFileError(owner, "Cannot write ", szFilePath);
    return written;
}
