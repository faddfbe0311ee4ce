// The stock dialog's choices, kept for the next time in $XDG_CONFIG_HOME/quorvane/settings as
// "key=value" lines. Lines of other keys are kept as they are: the file is shared.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "stock/stock_print.h"

namespace {

std::string config_folder() {
    const char* config = getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/quorvane";
    const char* home = getenv("HOME");
    return std::string(home && *home ? home : "") + "/.config/quorvane";
}

std::string settings_path() { return config_folder() + "/settings"; }

const char* kKeys[] = {"stock", "offset-x", "offset-y", "start-row", "start-column", "face", "text-size"};

bool ours(const std::string& line) {
    for (const char* key : kKeys) {
        size_t n = std::strlen(key);
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == '=') return true;
    }
    return false;
}

// A number within its bounds, else the default.
int16_t bounded(const std::string& text, int low, int high, int fallback) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || value < low || value > high) return int16_t(fallback);
    return int16_t(value);
}

void copy_text(char* to, size_t size, const std::string& text) {
    std::snprintf(to, size, "%s", text.c_str());
}

// Writes beside the file and renames over it, so that a failed write leaves the old settings.
bool write_in_place(const std::string& path, const std::string& text) {
    std::string temporary = path + ".XXXXXX";
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += size_t(n);
    }
    if (::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace

void LoadStockSettings(StockSettings& settings) {
    settings = StockSettings{};
    copy_text(settings.szStock, sizeof settings.szStock, "Avery L7160");
    settings.nStartRow = settings.nStartColumn = 1;
    copy_text(settings.szFace, sizeof settings.szFace, DEFAULT_LABEL_FACE);
    std::ifstream in(settings_path());
    std::string line;
    while (std::getline(in, line)) {
        size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = line.substr(0, equals), value = line.substr(equals + 1);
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
    std::string folder = config_folder();
    std::string parent = folder.substr(0, folder.rfind('/'));
    ::mkdir(parent.c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    std::string text;
    std::ifstream in(settings_path());
    for (std::string line; std::getline(in, line);)
        if (!ours(line)) text += line + "\n";
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "stock=%s\noffset-x=%d\noffset-y=%d\nstart-row=%d\nstart-column=%d\nface=%s\ntext-size=%d\n",
                  settings.szStock, settings.nOffsetX, settings.nOffsetY, settings.nStartRow, settings.nStartColumn,
                  settings.szFace, settings.nTextSize);
    text += buffer;
    return write_in_place(settings_path(), text) ? TRUE : FALSE;
}
