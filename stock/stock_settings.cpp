// The stock dialog's choices, kept for the next time in $XDG_CONFIG_HOME/quorvane/settings as
// "key=value" lines. Lines of other keys are kept as they are: the file is shared.
#include <wholefile.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "stock/stock_print.h"

namespace {

// The settings file in the program's folder of the user's config folder, and the reason the
// folder cannot be had, if so; with `make`, the folder is made where it is missing.
UINT SettingsPath(BOOL make, std::string& path) {
    std::vector<char> folder(4096);
    UINT error = GetUserFolder(USER_FOLDER_CONFIG, "quorvane", make, folder.data(), UINT(folder.size()));
    path = std::string(folder.data()) + "/settings";
    return error;
}

// Settings are a few short lines; a file much larger is no settings file of ours.
constexpr DWORD kSettingsLimit = 64 << 10;

const char* kKeys[] = {"stock", "offset-x", "offset-y", "start-row", "start-column", "face", "text-size"};

bool ours(const std::string& line) {
    for (const char* key : kKeys) {
        size_t n = std::strlen(key);
        // The '=' must follow the key directly: "face=Sans" is ours, "facet=1" belongs to someone
        // else and is kept.
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == '=') return true;
    }
    return false;
}

// A number within its bounds, else the default.
int16_t bounded(const std::string& text, int low, int high, int fallback) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it can't use, so "12mm" leaves *end at 'm' and gives the
    // fallback. Empty text leaves *end at the terminator and needs its own test. A number too big
    // for long comes back as the largest long and fails the bounds.
    if (text.empty() || *end || value < low || value > high) return int16_t(fallback);
    return int16_t(value);
}

void copy_text(char* to, size_t size, const std::string& text) {
    std::snprintf(to, size, "%s", text.c_str());
}

// The settings file's text. FALSE when there is a file that cannot be read (a pipe, a folder,
// something far larger than settings): what is there then is nobody's to replace.
BOOL ReadSettingsText(std::string& text) {
    text.clear();
    std::string path;
    UINT error = SettingsPath(FALSE, path);
    if (!error && ReadWholeFile(path.c_str(), kSettingsLimit, 0, &text, &error)) return TRUE;
    text.clear();
    // No file there, or not even the folder it would be in: the settings are the defaults.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_BAD_PATHNAME;
}

// The file's lines, without their line feeds.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The new text takes the file's place whole, through the same replacement as a label file's
// save, so that a failure at any moment leaves the old settings.
BOOL WriteSettingsText(const std::string& path, const std::string& text) {
    OFSTRUCT of{};
    HFILE file = CreateReplacement(path.c_str(), &of, 0);
    if (file == HFILE_ERROR) return FALSE;
    BOOL written = TRUE;
    for (size_t done = 0; done < text.size() && written;) {
        UINT chunk = UINT(std::min<size_t>(text.size() - done, 32768));
        written = _lwrite(file, text.data() + done, chunk) == chunk;
        done += chunk;
    }
    return CloseReplacement(file, written, &of) != REPLACE_FAILED && written;
}

}  // namespace

void LoadStockSettings(StockSettings& settings) {
    settings = StockSettings{};
    copy_text(settings.szStock, sizeof settings.szStock, "Avery L7160");
    settings.nStartRow = settings.nStartColumn = 1;
    copy_text(settings.szFace, sizeof settings.szFace, DEFAULT_LABEL_FACE);
    std::string text;
    ReadSettingsText(text);
    for (const std::string& line : LinesOf(text)) {
        size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        // A value ends at the first control character: a line feed's carriage return, or
        // whatever else no name or number holds.
        value.resize(size_t(std::find_if(value.begin(), value.end(), [](char c) { return (unsigned char)c < 0x20; }) -
                            value.begin()));
        if (key == "stock" && !value.empty()) copy_text(settings.szStock, sizeof settings.szStock, value);
        else if (key == "offset-x") settings.nOffsetX = bounded(value, -500, 500, 0);
        else if (key == "offset-y") settings.nOffsetY = bounded(value, -500, 500, 0);
        else if (key == "start-row") settings.nStartRow = bounded(value, 1, 1000, 1);
        else if (key == "start-column") settings.nStartColumn = bounded(value, 1, 1000, 1);
        else if (key == "face" && !value.empty()) copy_text(settings.szFace, sizeof settings.szFace, value);
        else if (key == "text-size") settings.nTextSize = value == "0" ? 0 : bounded(value, MIN_TEXT_SIZE, MAX_TEXT_SIZE, 0);
    }
}

BOOL SaveStockSettings(const StockSettings& settings) {
    std::string path;
    if (SettingsPath(TRUE, path)) return FALSE;
    std::string old;
    if (!ReadSettingsText(old)) return FALSE;
    std::string text;
    for (const std::string& line : LinesOf(old))
        if (!ours(line)) text += line + "\n";
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "stock=%s\noffset-x=%d\noffset-y=%d\nstart-row=%d\nstart-column=%d\nface=%s\ntext-size=%d\n",
                  settings.szStock, settings.nOffsetX, settings.nOffsetY, settings.nStartRow, settings.nStartColumn,
                  settings.szFace, settings.nTextSize);
    text += buffer;
    // Kept within what the next start reads.
    if (text.size() > kSettingsLimit) return FALSE;
    return WriteSettingsText(path, text);
}
