// Folder listings, patterns and name resolution for the file dialogs, over POSIX. Names and
// paths here are the program's, in Windows-1252; the file system's are UTF-8 (native_names.h).
#include "commdlg/file_names.h"
#include <translate.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <strings.h>

#include "kernel/files/native_names.h"

namespace commdlg {

namespace {

// Paths pass through here in the program's own character set and are turned into native ones just
// before each file system call, while directory entries are turned back as they are read. Both
// listings share one directory walk and differ only in the test they hand it; the file test adds
// the pattern match. Typed names go through resolve_path, which corrects the case of one part at a
// time by looking in the folder resolved so far. No state is kept between calls, so each answer
// reflects the disk at that moment.
char fold(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

// Matches the whole name against the pattern up to `end`, which may be a ';' rather than a
// terminator. A '*' recurses on each remaining tail: for "abc" and "a*c" it fails at "bc", then
// succeeds at "c".
bool match_one(const char* name, const char* pattern, const char* end) {
    while (pattern < end) {
        if (*pattern == '*') {
            ++pattern;
            for (const char* rest = name;; ++rest) {
                if (match_one(rest, pattern, end)) return true;
                // Tested after the attempt, so that '*' can also match nothing at the end of the
                // name.
                if (!*rest) return false;
            }
        }
        if (!*name) return false;
        if (*pattern != '?' && fold(*pattern) != fold(*name)) return false;
        ++pattern;
        ++name;
    }
    return !*name;
}

// Names equal but for case fall back to an exact comparison, which keeps their order the same from
// one listing to the next.
bool less_without_case(const std::string& a, const std::string& b) {
    int order = strcasecmp(a.c_str(), b.c_str());
    return order != 0 ? order < 0 : a < b;
}

// A folder that cannot be opened gives an empty list, just as an empty folder does.
template <class Keep>
std::vector<std::string> list(const std::string& folder, Keep keep) {
    std::vector<std::string> names;
    std::string native = kernel::native_path(folder);
    DIR* dir = opendir(native.c_str());
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.' || entry->d_name[0] == 0) continue;
        std::string name = kernel::program_name(native, entry->d_name);
        std::string path = folder == "/" ? "/" + name : folder + "/" + name;
        if (keep(name, path)) names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), less_without_case);
    return names;
}

// The name of `part` as it exists in `folder`: as typed, or the one entry that matches it
// without regard to case; as typed when there is none or more than one.
std::string existing_name(const std::string& folder, const std::string& part) {
    std::string typed = folder == "/" ? "/" + part : folder + "/" + part;
    struct stat status;
    // lstat does not follow links, so a link whose target is gone still counts as existing under
    // its typed name.
    if (lstat(kernel::native_path(typed).c_str(), &status) == 0) return part;
    std::string native = kernel::native_path(folder);
    DIR* dir = opendir(native.c_str());
    if (!dir) return part;
    std::string found;
    int matches = 0;
    while (dirent* entry = readdir(dir)) {
        std::string name = kernel::program_name(native, entry->d_name);
        if (strcasecmp(name.c_str(), part.c_str()) == 0) {
            found = name;
            ++matches;
        }
    }
    closedir(dir);
    return matches == 1 ? found : part;
}

}  // namespace

bool matches_pattern(const std::string& name, const std::string& patterns) {
    size_t start = 0;
    // The last piece sets `start` to size + 1, which ends the loop. Empty pieces, as in
    // "*.c;;*.h", are skipped and match nothing.
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        if (end > start &&
            match_one(name.c_str(), patterns.c_str() + start, patterns.c_str() + end))
            return true;
        start = end + 1;
    }
    return false;
}

bool is_folder(const std::string& path) {
    struct stat status;
    return stat(kernel::native_path(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool is_file(const std::string& path) {
    struct stat status;
    return stat(kernel::native_path(path).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A path that stat cannot reach is false here and in the two tests above, so false for all three
// means nothing was found.
bool is_device_or_pipe(const std::string& path) {
    struct stat status;
    return stat(kernel::native_path(path).c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
           !S_ISDIR(status.st_mode);
}

std::vector<std::string> list_files(const std::string& folder, const std::string& patterns) {
    return list(folder, [&](const std::string& name, const std::string& path) {
        return is_file(path) && matches_pattern(name, patterns);
    });
}

std::vector<std::string> list_folders(const std::string& folder) {
    return list(folder, [](const std::string&, const std::string& path) { return is_folder(path); });
}

// Folder "/data/in" with "../a.txt" gives parts data, in, then data, then data and a.txt:
// "/data/a.txt".
std::string resolve_path(const std::string& folder, const std::string& typed) {
    std::vector<std::string> parts;
    std::string whole = !typed.empty() && typed[0] == '/' ? typed : folder + "/" + typed;
    size_t start = 0;
    while (start <= whole.size()) {
        size_t end = whole.find('/', start);
        if (end == std::string::npos) end = whole.size();
        std::string part = whole.substr(start, end - start);
        if (part == "..") {
            // Drops the previous part by text alone, without following links; at the root there is
            // nothing to drop.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            std::string above = "/";
            for (size_t i = 0; i < parts.size(); ++i) above += (i ? "/" : "") + parts[i];
            parts.push_back(existing_name(above, part));
        }
        start = end + 1;
    }
    std::string path;
    for (const std::string& part : parts) path += "/" + part;
    return path.empty() ? "/" : path;
}

std::string with_extension(const std::string& path, const std::string& extension) {
    // A dot anywhere in the name counts as an extension, even a leading or final one.
    if (extension.empty() || name_of(path).find('.') != std::string::npos) return path;
    return path + "." + extension;
}

std::string replace_question(const std::string& path) {
    std::string question = _("%s already exists. Replace it?");
    size_t name = question.find("%s");
    // A translation that lacks "%s" still names the file, placed in front of it.
    return name == std::string::npos ? name_of(path) + " " + question : question.replace(name, 2, name_of(path));
}

std::string current_folder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? kernel::program_path(buffer) : std::string("/");
}

}  // namespace commdlg
