#include "cache_files.h"

#include "kernel/files/file_contents.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace gdi {

namespace {

bool make_directories_for(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string directory = path.substr(0, slash);
        if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

std::string cache_folder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') return std::string(cache) + "/quorvane";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/quorvane";
    return "";
}

std::optional<FileIdentity> identity_of(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileIdentity{(long long)st.st_size, (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

std::optional<std::string> read_cache_file(const std::string& path) {
    // The fonts of a desktop's every face, with their glyphs, come to well under a megabyte.
    constexpr size_t cache_limit = 16 << 20;
    UINT error = 0;
    return kernel::read_whole(path, cache_limit, error, false);
}

bool write_cache_file(const std::string& path, const std::string& bytes) {
    UINT error = 0;
    if (path.empty() || !make_directories_for(path)) return false;
    // The cache is the program's own file: a link or a pipe found in its place goes, so that
    // the cache never replaces what a link leads to, nor waits on a pipe.
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && unlink(path.c_str()) != 0)
        return false;
    return kernel::write_replacing(path, bytes, 0600, error);
}

}  // namespace gdi
