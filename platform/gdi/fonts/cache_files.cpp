#include "cache_files.h"

#include "kernel/files/file_contents.h"
#include "kernel/files/user_folders.h"

#include <sys/stat.h>
#include <unistd.h>


namespace gdi {

std::string cache_folder() { return kernel::user_folder_path(kernel::UserFolderKind::Cache, "quorvane"); }

// stat() follows links, so a link is identified by the file it leads to.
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
    if (path.empty()) return false;
    // The user's cache folder is made, and taken only where it is the user's own, as the kernel
    // makes every folder of the user's; a cache elsewhere goes into a folder that is there.
    if (path.substr(0, path.rfind('/')) == cache_folder()) {
        std::string folder;
        int made = kernel::open_user_folder(kernel::UserFolderKind::Cache, "quorvane", true, folder);
        if (made < 0) return false;
        ::close(made);
    }
    // The cache is the program's own file: a link or a pipe found in its place goes, so that
    // the cache never replaces what a link leads to, nor waits on a pipe.
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && unlink(path.c_str()) != 0)
        return false;
    return kernel::write_replacing(path, bytes, 0600, error);
}

}  // namespace gdi
