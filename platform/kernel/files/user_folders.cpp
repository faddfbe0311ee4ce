/*
 * Turns a folder kind and a name into a path, or into an open descriptor for the folder at that
 * path. The environment is read first, giving a base folder and the parts to add below it; the
 * path is plain text joined from these. Opening walks the same parts from the root, holding one
 * descriptor and closing each parent once its child is open. The walk has two stages: existing
 * parts of the base are opened freely, while the rest go through ownership checks. Failures travel
 * as errno until the outermost function turns them into error codes.
 */
#include "kernel/files/user_folders.h"

#include <windows.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "kernel/files/file_errors.h"
#include "kernel/files/native_names.h"

namespace kernel {

namespace {

struct Rule {
    const char* variable;
    // Used only when the variable gives no absolute path.
    std::vector<std::string> under_home;
};

Rule rule_for(UserFolderKind kind) {
    switch (kind) {
    case UserFolderKind::Config: return {"XDG_CONFIG_HOME", {".config"}};
    case UserFolderKind::State: return {"XDG_STATE_HOME", {".local", "state"}};
    case UserFolderKind::Cache: return {"XDG_CACHE_HOME", {".cache"}};
    }
    return {"", {}};
}

// Empty parts and "." are dropped but ".." is kept: "/home//u/./x/" gives home, u, x, and "/"
// gives nothing.
std::vector<std::string> parts_of(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        start = slash + 1;
    }
    return parts;
}

// The folder the environment names and the parts below it that the rules add; false without
// a home.
bool find(UserFolderKind kind, std::string& base, std::vector<std::string>& below) {
    Rule rule = rule_for(kind);
    const char* named = std::getenv(rule.variable);
    // A relative value counts as unset. An absolute one is already the whole base, so nothing is
    // added below it.
    if (named && named[0] == '/') {
        base = named;
        below.clear();
        return true;
    }
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return false;
    base = home;
    below = rule.under_home;
    return true;
}

int open_folder(int parent, const std::string& name, int flags) {
    int descriptor;
    do descriptor = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// `name` in `parent`, made when missing. Where it is a link, the link is taken only when the
// user owns it and its folder is the user's and closed to others; `linked` says so.
int open_own_part(int parent, const std::string& name, bool make, bool& linked) {
    linked = false;
    int descriptor = open_folder(parent, name, O_NOFOLLOW);
    if (descriptor < 0 && errno == ENOENT && make) {
        // EEXIST means someone else made the name since the first attempt; it is opened and
        // checked like a folder that was there before.
        if (::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) return -1;
        descriptor = open_folder(parent, name, O_NOFOLLOW);
    }
    // Opening a link with both O_NOFOLLOW and O_DIRECTORY can give either code, and a plain file
    // gives ENOTDIR too, so the entry itself is examined to tell them apart.
    if (descriptor < 0 && (errno == ELOOP || errno == ENOTDIR)) {
        struct stat link {};
        if (::fstatat(parent, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0) return -1;
        if (!S_ISLNK(link.st_mode)) {
            errno = ENOTDIR;
            return -1;
        }
        if (link.st_uid != ::geteuid()) {
            errno = ELOOP;
            return -1;
        }
        descriptor = open_folder(parent, name, 0);
        if (descriptor < 0) return -1;
        linked = true;
    }
    if (descriptor < 0) return -1;
    // The checks read the open descriptor, so they hold for the very folder returned, even if the
    // name is changed meanwhile. Behind a link, mode 0775 is refused (0775 & 022 is 020) and 0755
    // passes.
    struct stat status {};
    int reason = 0;
    if (::fstat(descriptor, &status) != 0) reason = errno;
    else if (!S_ISDIR(status.st_mode)) reason = ENOTDIR;
    else if (status.st_uid != ::geteuid()) reason = EPERM;
    // A folder others may write (a shared one such as /tmp) is no folder of the user's own.
    else if (linked && (status.st_mode & 022)) reason = ELOOP;
    if (reason) {
        ::close(descriptor);
        // Set after close, which may overwrite errno.
        errno = reason;
        return -1;
    }
    return descriptor;
}

}  // namespace

std::string user_folder_path(UserFolderKind kind, const std::string& name) {
    std::string base;
    std::vector<std::string> below;
    if (!find(kind, base, below)) return "";
    std::string path = base;
    for (const std::string& part : below) path += "/" + part;
    return path + "/" + name;
}

int open_user_folder(UserFolderKind kind, const std::string& name, bool make, std::string& path) {
    std::string base;
    std::vector<std::string> below;
    path.clear();
    if (!find(kind, base, below)) {
        errno = ENOENT;
        return -1;
    }
    if (name.empty() || name.find('/') != std::string::npos || name == "..") {
        errno = EINVAL;
        return -1;
    }
    // Filled before anything is opened, so the caller has the path even when opening fails.
    path = user_folder_path(kind, name);

    // The named folder, following its links; what is missing of it is made, and is then the
    // user's own from there on.
    int folder = open_folder(AT_FDCWD, "/", 0);
    if (folder < 0) return -1;
    std::vector<std::string> own;
    std::vector<std::string> named = parts_of(base);
    for (size_t i = 0; i < named.size(); ++i) {
        int next = open_folder(folder, named[i], 0);
        if (next < 0 && errno == ENOENT) {
            // From the first missing part on, everything gets the strict treatment: for
            // /home/u/a/b with "a" missing, `own` starts as a, b. Without `make`, the first of
            // them then fails with ENOENT.
            own.assign(named.begin() + long(i), named.end());
            break;
        }
        int reason = errno;
        ::close(folder);
        if (next < 0) {
            errno = reason;
            return -1;
        }
        folder = next;
    }
    own.insert(own.end(), below.begin(), below.end());
    own.push_back(name);

    bool linked = false;
    for (const std::string& part : own) {
        // Each call resets `linked`, so after the loop it describes the last part alone.
        int next = open_own_part(folder, part, make, linked);
        int reason = errno;
        ::close(folder);
        if (next < 0) {
            errno = reason;
            return -1;
        }
        folder = next;
    }
    // The program's files there are the user's alone.
    struct stat status {};
    // Mode 0755 has 055 in common with 077 and becomes 0700; a folder reached through a link keeps
    // its mode.
    if (!linked && ::fstat(folder, &status) == 0 && (status.st_mode & 077) && ::fchmod(folder, 0700) != 0) {
        int reason = errno;
        ::close(folder);
        errno = reason;
        return -1;
    }
    return folder;
}

}  // namespace kernel

UINT GetUserFolder(UINT kind, LPCSTR name, BOOL make, LPSTR buffer, UINT size) {
    if (kind > USER_FOLDER_CACHE || !name || !buffer || size == 0) return ERROR_INVALID_NAME;
    buffer[0] = 0;
    std::string native;
    int folder = kernel::open_user_folder(kernel::UserFolderKind(kind), kernel::native_path(name), make, native);
    // Saved at once, since the calls below may change errno.
    int reason = errno;
    if (folder >= 0) ::close(folder);
    std::string path = kernel::program_path(native);
    // The terminating NUL needs room: a path of 10 bytes takes a size of 11. This result comes
    // before any error from opening, and the folder may already have been made.
    if (path.size() >= size) return ERROR_FILENAME_EXCED_RANGE;
    lstrcpy(buffer, path.c_str());
    if (folder >= 0) return 0;
    switch (reason) {
    case ENOENT: return ERROR_PATH_NOT_FOUND;
    case ELOOP: return ERROR_STOPPED_ON_SYMLINK;
    case EPERM: return ERROR_INVALID_OWNER;
    default: return kernel::file_error_code(reason);
    }
}
