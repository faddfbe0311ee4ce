// Labels that no file has outlive the program: when the desktop session ends or the screen is
// lost, or the label list fails, they are kept in a file of their own under the user's state
// folder, and the next start offers to open them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
#include <translate.h>

namespace {

// $XDG_STATE_HOME/quorvane, or ~/.local/state/quorvane; empty when neither can be named.
std::string RecoveryFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return std::string(state) + "/quorvane";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/state/quorvane";
    return "";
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

bool IsRecoveryName(const std::string& name) {
    return name.rfind("labels-", 0) == 0 && name.size() > 11 && name.compare(name.size() - 4, 4, ".LBL") == 0;
}

// The oldest recovered table waiting in the folder; empty when there is none.
std::string OldestRecoveryFile() {
    std::string folder = RecoveryFolder();
    std::error_code error;
    std::string oldest;
    if (folder.empty()) return oldest;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (IsRecoveryName(name) && entry.is_regular_file(error) && (oldest.empty() || name < oldest)) oldest = name;
    }
    return oldest.empty() ? oldest : folder + "/" + oldest;
}

}  // namespace

// The table goes to the recovery file through the kernel's replacement, so that a recovery cut
// short never passes for a whole table.
void SaveRecoveryFile() {
    if (!bUnsaved || !lpRecords) return;
    std::string folder = RecoveryFolder();
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Only the user reads the labels kept there.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    std::string path = folder + "/" + NewRecoveryName();
    if (path.size() >= 256) return;

    OFSTRUCT of{};
    HFILE file = CreateReplacement(path.c_str(), &of, 0);
    if (file == HFILE_ERROR) return;
    BOOL written = TRUE;
    for (int16_t i = 0; i < nRecords && written; ++i)
        written = _lwrite(file, &lpRecords[i], sizeof(LabelRecord)) == sizeof(LabelRecord);
    CloseReplacement(file, written, &of);
}

// Opened, the recovered labels are a table from no file with changes no file has: Save asks
// for a name, and every command that would drop them asks first. The recovery file has done
// its work then and goes; declined, it stays for the next start.
void OfferRecoveredLabels(HWND hwnd) {
    std::string path = OldestRecoveryFile();
    if (path.empty() || path.size() >= sizeof szDlgFile) return;
    char text[1024];
    wsprintf(text,
             _("Labels that were not saved when Quorvane last ended were recovered.\nOpen them now?\n\n"
               "Until they are opened they are kept in %s"),
             path.c_str());
    if (MessageBox(hwnd, text, AppCaption, MB_ICONQUESTION | MB_YESNO) != IDYES) return;
    lstrcpy(szDlgFile, path.c_str());
    if (!OpenLabelFile(hwnd)) return;
    bFileOpen = 0;
    bUnsaved = 1;
    szFileName[0] = 0;
    szFilePath[0] = 0;
    UpdateTitle();
    OFSTRUCT of;
    OpenFile(path.c_str(), &of, OF_DELETE);
}
