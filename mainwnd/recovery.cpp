// Labels that no file has outlive the program: when the desktop session ends or the screen is
// lost, or the label list fails, they are kept in a file of their own under the user's state
// folder, and the next start offers to open them.
#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include "res/resource.h"
#include <translate.h>

namespace {

// Room for any folder the file system can name.
constexpr UINT folder_room = 4096;

// The program's folder in the user's state folder, and the reason it cannot be had, if so.
UINT RecoveryFolder(BOOL make, std::string& folder) {
    std::vector<char> path(folder_room);
    UINT error = GetUserFolder(USER_FOLDER_STATE, "quorvane", make, path.data(), folder_room);
    folder = path.data();
    return error;
}

// A text made from a format of the catalogue and paths of any length.
std::string Format(LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    std::vector<char> text(16384);
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    return text.data();
}

// A name of its own for each copy that ends, by the moment it ends, so that two copies ending
// together keep both their tables.
std::string NewRecoveryName() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    long nanoseconds = long(std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() %
                            1000000000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char name[64];
    std::snprintf(name, sizeof name, "labels-%04d-%02d-%02d-%02d%02d%02d-%09ld.LBL", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, nanoseconds);
    return name;
}

struct RecoveryFile {
    std::string path;
    uint64_t written;  // when, in the file time's steps
};

// The recovered tables waiting in the folder, the newest first.
std::vector<RecoveryFile> RecoveryFiles() {
    std::vector<RecoveryFile> files;
    std::string folder;
    if (RecoveryFolder(FALSE, folder)) return files;
    WIN32_FIND_DATA found;
    HFIND find = FindFirstFile((folder + "/labels-*.LBL").c_str(), &found);
    if (find == HFIND_ERROR) return files;
    do {
        if (found.dwFileAttributes != FILE_ATTRIBUTE_NORMAL) continue;
        uint64_t written = uint64_t(found.ftLastWriteTime.dwHighDateTime) << 32 | found.ftLastWriteTime.dwLowDateTime;
        files.push_back({folder + "/" + found.cFileName, written});
    } while (FindNextFile(find, &found));
    FindClose(find);
    std::sort(files.begin(), files.end(), [](const RecoveryFile& a, const RecoveryFile& b) {
        return a.written != b.written ? a.written > b.written : a.path > b.path;
    });
    return files;
}

// The table, and after it the label the form holds unstored, if any.
BOOL WriteRecoveredTable(HFILE file) {
    BOOL written = WriteLabelRecords(file, lpRecords, size_t(nRecords));
    LabelRecord form;
    if (written && ReadUnstoredForm(&form)) written = WriteLabelRecords(file, &form, 1);
    return written;
}

// Said on the error output always, and in a box where the program may still ask.
void ReportRecoveryFailure(HWND owner, const std::string& where, UINT error) {
    char reason[200] = "";
    if (error)
        FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason,
                      sizeof reason, nullptr);
    std::string line = Format(_("quorvane: the unsaved labels could not be kept in %s: %s"), where.c_str(), reason);
    std::fprintf(stderr, "%s\n", TerminalText(line.c_str()).c_str());
    if (!owner) return;
    std::string text = Format(_("The labels that are not saved could not be kept for the next start in\n%s\n%s\n\n"
                                "They are lost when Quorvane ends."),
                              where.c_str(), reason);
    if (text.size() > 1000) text = text.substr(0, 1000);
    MessageBox(owner, text.c_str(), AppCaption, MB_ICONSTOP);
}

// Opened, the recovered labels are a table from no file with changes no file has: Save asks
// for a name, and every command that would drop them asks first.
// `whole` tells whether the table holds all of the file, which can then go.
BOOL OpenRecoveredTable(HWND hwnd, const std::string& path, BOOL* whole) {
    LONG held = 0;
    OFSTRUCT of;
    SendMessage(hwndStatbar, WM_COMMAND, STATUS_READING, 0);
    ReadResult result = ReadLabelRecords(path.c_str(), &held, &of);
    if (result != READ_DONE) {
        if (result == READ_NO_MEMORY) {
            MessageBeep(0);
        } else {
            char reason[200] = "";
            FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, of.nErrCode, 0, reason,
                          sizeof reason, nullptr);
            std::string text = std::string(_("Cannot read ")) + path + "\n" + reason;
            MessageBox(hwnd, text.substr(0, 1000).c_str(), AppCaption, MB_ICONEXCLAMATION);
        }
        InvalidateRect(hwndStatbar, nullptr, TRUE);
        return FALSE;
    }
    // A full table and a label in the form come to one more than the table keeps.
    *whole = held <= MAX_RECORDS;
    ClearForm();
    nCurrent = nRecords;
    bSelected = 0;
    bFileOpen = 0;
    bUnsaved = 1;
    szFileName[0] = 0;
    szFilePath[0] = 0;
    if (!SyncLabelList(LIST_RELOAD_STRICT)) return FALSE;
    UpdateTitle();
    if (!*whole) {
        std::string text = Format(_("%ld labels were recovered, more than the table keeps: the first %d are open. "
                                    "All of them stay in %s for the next start."),
                                  long(held), MAX_RECORDS, path.c_str());
        MessageBox(hwnd, text.substr(0, 1000).c_str(), AppCaption, MB_ICONEXCLAMATION);
    }
    return TRUE;
}

}  // namespace

// The table goes to the recovery file through the kernel's replacement, so that a recovery cut
// short never passes for a whole table. With an owner, a failure is also said in a box.
BOOL SaveRecoveryFile(HWND owner) {
    if (!HasUnsavedWork() || !lpRecords) return TRUE;
    std::string folder;
    UINT error = RecoveryFolder(TRUE, folder);
    if (error) {
        ReportRecoveryFailure(owner, folder.empty() ? _("the state folder (no home is set)") : folder, error);
        return FALSE;
    }
    std::string path = folder + "/" + NewRecoveryName();
    OFSTRUCT of{};
    HFILE file = CreateReplacement(path.c_str(), &of, 0);
    if (file == HFILE_ERROR) {
        ReportRecoveryFailure(owner, path, of.nErrCode);
        return FALSE;
    }
    BOOL written = WriteRecoveredTable(file);
    if (CloseReplacement(file, written, &of) == REPLACE_FAILED) {
        ReportRecoveryFailure(owner, path, of.nErrCode);
        return FALSE;
    }
    return TRUE;
}

// Every recovered table is offered in one question, the newest first: Yes opens the newest,
// whose file has then done its work and goes (unless the table could not keep all of it); the
// others, and all of them when the answer is No, stay for the next start.
void OfferRecoveredLabels(HWND hwnd) {
    std::vector<RecoveryFile> files = RecoveryFiles();
    if (files.empty()) return;
    std::string text;
    if (files.size() == 1) {
        text = Format(_("Labels that were not saved when Quorvane last ended were recovered.\nOpen them now?\n\n"
                        "Until they are opened they are kept in %s"),
                      files[0].path.c_str());
    } else {
        std::string folder = files[0].path.substr(0, files[0].path.rfind('/'));
        text = Format(_("Labels that were not saved when Quorvane ended were recovered %d times.\nOpen the newest "
                        "now? The others are offered again at the next start.\n\nUntil they are opened they are "
                        "kept in %s"),
                      int(files.size()), folder.c_str());
    }
    if (text.size() > 1000) text = text.substr(0, 1000);
    if (MessageBox(hwnd, text.c_str(), AppCaption, MB_ICONQUESTION | MB_YESNO) != IDYES) return;
    BOOL whole = FALSE;
    if (!OpenRecoveredTable(hwnd, files[0].path, &whole) || !whole) return;
    OFSTRUCT of;
    OpenFile(files[0].path.c_str(), &of, OF_DELETE);
}
