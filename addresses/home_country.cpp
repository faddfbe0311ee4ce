// The home country: mail to it carries no country line. Chosen in the Import and Print Labels
// dialogs or with --country, and kept as "country=XX" in $XDG_CONFIG_HOME/quorvane/settings,
// the file the other settings share (their lines are kept as they are).
#include <sys/stat.h>

#include <cstdlib>
#include <windows.h>

#include "addresses/address_text.h"
#include "addresses/countries.h"

namespace {

std::string CountryForRun;

// The settings file is a few lines; anything larger is not it.
const LONG MaxSettingsFile = 64 * 1024;

// XDG_CONFIG_HOME counts only as an absolute path; a relative or empty one falls through to
// .config under HOME.
std::string ConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/quorvane";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "") + "/.config/quorvane";
}

// A file that is missing, empty, too large or read short gives empty text, so callers see no
// difference between these and no settings.
std::string SettingsText() {
    std::string path = ConfigFolder() + "/settings", text;
    OFSTRUCT of;
    if (OpenFile(path.c_str(), &of, OF_EXIST) <= 0) return text;
    HFILE file = OpenFile(path.c_str(), &of, OF_READ);
    if (file == HFILE_ERROR) return text;
    // Seeking to the end gives the size; the second seek goes back to the start before reading.
    LONG size = _llseek(file, 0, 2);
    if (size > 0 && size <= MaxSettingsFile && _llseek(file, 0, 0) == 0) {
        text.assign(size_t(size), '\0');
        if (_lread(file, text.data(), UINT(size)) != UINT(size)) text.clear();
    }
    _lclose(file);
    return text;
}

bool IsCountryLine(const std::string& line) { return line.rfind("country=", 0) == 0; }

// "de_DE.UTF-8@euro" names DE; "C", "POSIX" and "de" name none.
std::string CountryOfLocale(const char* locale) {
    if (!locale) return {};
    std::string text = locale;
    size_t underscore = text.find('_');
    // Two characters must follow the underscore, so that code[0] and code[1] below exist: "de_D"
    // has its underscore at 2, and 5 exceeds its length of 4.
    if (underscore == std::string::npos || underscore + 3 > text.size()) return {};
    std::string code = UpperText(text.substr(underscore + 1, 2));
    bool letters = code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
    // A third letter after the underscore means it is no two-letter code, so only the end, '.' or
    // '@' may follow.
    char after = underscore + 3 < text.size() ? text[underscore + 3] : 0;
    if (!letters || (after && after != '.' && after != '@')) return {};
    return code;
}

}  // namespace

// A variable that is set but names no country does not end the search: LC_ADDRESS=C with
// LANG=de_DE.UTF-8 still gives DE.
std::string LocaleCountry() {
    for (const char* variable : {"LC_ADDRESS", "LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string code = CountryOfLocale(value);
        if (!code.empty()) return code;
    }
    return {};
}

void SetHomeCountryForRun(const std::string& code) { CountryForRun = code; }

std::string HomeCountry() {
    if (!CountryForRun.empty()) return CountryForRun;
    std::string text = SettingsText();
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (IsCountryLine(line)) {
            std::string code = UpperText(Trimmed(line.substr(8)));
            // A country line with an unknown code is passed over, and the search goes on to later
            // lines and then the locale.
            if (code.size() == 2 && FindCountry(code)) return code;
        }
        start = end + 1;
    }
    std::string code = LocaleCountry();
    return code.empty() ? "US" : code;
}

bool SaveHomeCountry(const std::string& code) {
    std::string folder = ConfigFolder();
    // mkdir makes one level at a time, so the parent comes first. Its result is not looked at,
    // because the folders usually exist already.
    std::string parent = folder.substr(0, folder.rfind('/'));
    ::mkdir(parent.c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    std::string text = SettingsText(), kept;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Every old country line is dropped, so the one added below is the only one. Each kept
        // line gets its newline back, even a last line that had none.
        if (!IsCountryLine(line)) kept += line + "\n";
        start = end + 1;
    }
    kept += "country=" + code + "\n";
    std::string path = folder + "/settings";
    OFSTRUCT of;
    HFILE file = CreateReplacement(path.c_str(), &of, 0);
    if (file == HFILE_ERROR) return false;
    BOOL written = _lwrite(file, kept.data(), UINT(kept.size())) == UINT(kept.size());
    // CloseReplacement stands first so that it runs after a short write too, and it is told how
    // the write went.
    return CloseReplacement(file, written, &of) != REPLACE_FAILED && written;
}
