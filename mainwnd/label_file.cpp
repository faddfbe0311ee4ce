// Opening and saving the current label file, and what the user is told about it: a missing
// file, a save cut short, another program's change, a failure and its reason.
#include <cstdint>
#include <string>

#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include "res/resource.h"
#include <translate.h>

namespace {

// The text of a failure message: what went wrong, the file's path, and the reason the system
// gives for the error code, where there is one.
void ReportFileError(HWND owner, LPCSTR what, LPCSTR path, UINT error) {
    char text[1024];
    lstrcpy(text, _(what));
    lstrcat(text, path);
    if (error) {
        lstrcat(text, "\n");
        FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                      text + lstrlen(text), DWORD(sizeof text - lstrlen(text)), nullptr);
    }
    MessageBox(owner, text, AppCaption, MB_ICONEXCLAMATION);
}

// Why the table was not saved; nothing when the user chose to keep another program's changes.
void ReportWriteFailure(HWND owner, UINT error) {
    char text[1024];
    switch (error) {
    case ERROR_FILE_INVALID:
        return;
    case ERROR_SHARING_VIOLATION:
        wsprintf(text, _("Another program is saving %s.\nTry again when it has finished."), szFilePath);
        MessageBox(owner, text, AppCaption, MB_ICONEXCLAMATION);
        return;
    default:
        ReportFileError(owner, N_("Cannot write "), szFilePath, error);
    }
}

// The open file was replaced or changed since it was read or saved here.
BOOL ReplaceChangedFile(HWND owner) {
    char text[1024];
    wsprintf(text, _("%s was changed by another program. Replace it?"), szFilePath);
    return MessageBox(owner, text, AppCaption, MB_ICONQUESTION | MB_YESNO) == IDYES;
}

// The newest whole backup a save in place of `path` left when it was cut short (the file's
// name, a dot, twelve letters and ".bak"); empty when there is none.
std::string CutShortBackup(LPCSTR path) {
    std::string file = path;
    size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    std::string folder = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    WIN32_FIND_DATA found;
    HFIND find = FindFirstFile((file + ".????????????.bak").c_str(), &found);
    if (find == HFIND_ERROR) return "";
    std::string newest;
    uint64_t newestTime = 0;
    do {
        std::string candidate = found.cFileName;
        uint64_t written = uint64_t(found.ftLastWriteTime.dwHighDateTime) << 32 | found.ftLastWriteTime.dwLowDateTime;
        if (found.dwFileAttributes != FILE_ATTRIBUTE_NORMAL || candidate.size() != name.size() + 17 ||
            candidate.compare(0, name.size() + 1, name + ".") != 0 || (!newest.empty() && written < newestTime))
            continue;
        newest = folder + candidate;
        newestTime = written;
    } while (FindNextFile(find, &found));
    FindClose(find);
    return newest;
}

// Puts the backup's contents back in the file's place, as a save would, and lets the backup go.
BOOL RestoreBackup(HWND owner, LPCSTR path, const std::string& backup) {
    OFSTRUCT of;
    HFILE from = OpenFile(backup.c_str(), &of, OF_READ);
    if (from == HFILE_ERROR) {
        ReportFileError(owner, N_("Cannot read "), backup.c_str(), of.nErrCode);
        return FALSE;
    }
    OFSTRUCT to{};
    HFILE file = CreateReplacement(path, &to, 0);
    BOOL copied = file != HFILE_ERROR;
    char buffer[8192];
    for (UINT got; copied && (got = _lread(from, buffer, sizeof buffer)) != 0;)
        copied = got != UINT(HFILE_ERROR) && _lwrite(file, buffer, got) == got;
    _lclose(from);
    if (file == HFILE_ERROR || CloseReplacement(file, copied, &to) == REPLACE_FAILED) {
        ReportFileError(owner, N_("Cannot write "), path, to.nErrCode);
        return FALSE;
    }
    OpenFile(backup.c_str(), &of, OF_DELETE);
    return TRUE;
}

// A save in place that was cut short left the file's whole old contents beside it: Yes puts
// them back before the file is read, No reads the file as it is (the backup stays, and is
// offered again until a save of the file goes through), Cancel reads nothing.
BOOL OfferCutShortBackup(HWND owner, LPCSTR path) {
    std::string backup = CutShortBackup(path);
    if (backup.empty()) return TRUE;
    // Both paths fit a label file's 256 bytes.
    char text[1024];
    wsprintf(text,
             _("A save of %s was cut short, and the file may be incomplete.\nIts contents from before that save "
               "are kept in %s.\n\nPut them back?"),
             path, backup.c_str());
    switch (MessageBox(owner, text, AppCaption, MB_ICONEXCLAMATION | MB_YESNOCANCEL)) {
    case IDYES: return RestoreBackup(owner, path, backup);
    case IDNO: return TRUE;
    default: return FALSE;
    }
}

}  // namespace

// The file chosen in szDlgFile becomes the current file only once its records are the table:
// after a failure the table, the selection, the form, the current file and the title are all
// as they were, so that the next Save or Erase writes the file that was open before.
BOOL OpenLabelFile(HWND owner) {
    OFSTRUCT of;
    if (OpenFile(szDlgFile, &of, OF_EXIST) <= 0) {
        // A folder, or one on the way that cannot be searched, is there all the same: its
        // reason is said, as the read's would be.
        if (of.nErrCode == ERROR_FILE_NOT_FOUND || of.nErrCode == ERROR_PATH_NOT_FOUND)
            MessageBox(owner, _("File not found!"), AppCaption, MB_ICONEXCLAMATION);
        else
            ReportFileError(owner, N_("Cannot read "), szDlgFile, of.nErrCode);
        return FALSE;
    }
    if (!OfferCutShortBackup(owner, szDlgFile)) return FALSE;
    SendMessage(hwndStatbar, WM_COMMAND, STATUS_READING, 0);
    LONG held = 0;
    ReadResult result = ReadLabelRecords(szDlgFile, &held, &of);
    if (result != READ_DONE) {
        if (result == READ_FAILED) ReportFileError(owner, N_("Cannot read "), szDlgFile, of.nErrCode);
        if (result == READ_NO_MEMORY) MessageBeep(0);
        InvalidateRect(hwndStatbar, nullptr, TRUE);
        return FALSE;
    }
    ofLabelFile = of;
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
        char text[1024];
        wsprintf(text,
                 _("The file holds %ld labels; the first %d were read, as many as the table can "
                   "keep.\nSave asks for a file name, so that this file keeps all its labels."),
                 held, MAX_RECORDS);
        MessageBox(owner, text, AppCaption, MB_ICONEXCLAMATION);
    }
    return TRUE;
}

// Writes the table to a new file beside the current one, which takes the current one's place
// (with its mode, owner and links) only when every byte is on the disk: a full disk or a failed
// write leaves the old file whole. Returns FALSE, after telling the user, when the file was not
// written.
BOOL SaveLabelFile(HWND owner) {
    if (!bFileOpen) {
        lstrcpy(szFileName, szDlgFile);
        lstrcpy(szFilePath, szDlgFile);
    }
    SendMessage(hwndStatbar, WM_COMMAND, STATUS_WRITING, 0);

    // The open file is replaced without a question only while it is the one read or saved here
    // (ofLabelFile holds as much of its path as fits); a name chosen in the Save dialog is not.
    char path[OFS_MAXPATHNAME];
    lstrcpyn(path, szFilePath, sizeof path);
    BOOL known = bFileOpen && lstrcmp(path, ofLabelFile.szPathName) == 0;
    OFSTRUCT of = ofLabelFile;
    HFILE file = CreateReplacement(szFilePath, &of, known ? OF_VERIFY : 0);
    if (file == HFILE_ERROR && of.nErrCode == ERROR_FILE_INVALID && ReplaceChangedFile(owner))
        file = CreateReplacement(szFilePath, &of, 0);
    UINT saved = REPLACE_FAILED;
    if (file != HFILE_ERROR) {
        saved = CloseReplacement(file, WriteLabelRecords(file, lpRecords, size_t(nRecords)), &of);
    }
    InvalidateRect(hwndStatbar, nullptr, TRUE);
    if (saved == REPLACE_FAILED) {
        ReportWriteFailure(owner, of.nErrCode);
        return FALSE;
    }
    ofLabelFile = of;
    if (saved == REPLACE_DONE_UNFLUSHED) {
        char text[1024];
        wsprintf(text, _("%s is saved, but the disk has not confirmed it: a power cut now could undo the save."),
                 szFilePath);
        MessageBox(owner, text, AppCaption, MB_ICONEXCLAMATION);
    }
    return TRUE;
}
