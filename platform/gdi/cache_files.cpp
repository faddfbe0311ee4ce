/*
 * Finds the user's cache folder and reads, stamps and replaces files. Failed file operations come
 * back as an empty optional or false, and cache_folder answers an empty string, which
 * write_replacing refuses as a path. A save makes the folders, fills a temporary file and only
 * then renames it.
 */
#include "cache_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace gdi {

namespace {

// Makes only the parents: "/a/b/c.bin" yields "/a" and "/a/b". The search starts at 1 so that the
// root's slash never gives an empty name.
bool make_directories_for(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string directory = path.substr(0, slash);
        if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool write_whole(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        // A signal may interrupt a write before any byte is taken; that is no failure, so it is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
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

std::optional<std::string> read_whole(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "re");
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[16384];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    // fread gives 0 both at the end and on an error, so the stream is asked before it is closed.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
}

bool write_replacing(const std::string& path, const std::string& bytes) {
    if (path.empty() || !make_directories_for(path)) return false;
    // A name of this process's own: two copies of the program may save at the same time.
    std::string temporary = path + ".tmp." + std::to_string(getpid());
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = write_whole(fd, bytes);
    // close comes first in the expression so that the descriptor is released even after a failed
    // write.
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace gdi
