#include "kernel/files/replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>

#include "kernel/faults.h"
#include "kernel/files/file_errors.h"
#include "kernel/files/path_parts.h"

namespace kernel {

namespace {

using faults::Operation;
using faults::next_call_fails;

// Another replacement of the same file is waited for this long: a save takes milliseconds.
constexpr auto lock_patience = std::chrono::seconds(2);
constexpr auto lock_poll = std::chrono::milliseconds(20);
constexpr int max_link_hops = 40;

// `path` with symbolic links in its last part followed to the file they lead to, which need
// not exist yet. False with errno set when the links go round in a circle.
bool follow_links(std::string& path) {
    for (int hops = 0; hops < max_link_hops; ++hops) {
        char target[PATH_MAX];
        ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0) return true;  // not a link, or not there: the file itself
        if (size_t(length) == sizeof target) {
            errno = ENAMETOOLONG;
            return false;
        }
        std::string next(target, size_t(length));
        path = next[0] == '/' ? next : folder_of(path) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

const char alphabet[] = "abcdefghijklmnopqrstuvwxyz234567";

// The name has to fit the file system's limit whatever the target's name.
std::string base_for(const std::string& prefix, const std::string& suffix) {
    return prefix.substr(0, NAME_MAX - 13 - suffix.size());
}

// `name` is one that create_beside() gives with this prefix and suffix.
bool named_beside(const std::string& name, const std::string& prefix, const std::string& suffix) {
    std::string base = base_for(prefix, suffix);
    if (name.size() != base.size() + 13 + suffix.size() || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '.' || name.compare(base.size() + 13, suffix.size(), suffix) != 0)
        return false;
    for (size_t i = base.size() + 1; i < base.size() + 13; ++i)
        if (!std::strchr(alphabet, name[i])) return false;
    return true;
}

// Twelve letters from the system's random source: 60 bits no one can guess.
std::string random_letters() {
    unsigned char bytes[12];
    size_t got = 0;
    while (got < sizeof bytes) {
        ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0) got += size_t(n);
        else if (errno != EINTR) break;
    }
    std::string letters;
    for (unsigned char b : bytes) letters += alphabet[b % 32];
    return letters;
}

// A new file beside `target` named `prefix`, the letters, `suffix`; never anything that is
// already there. -1 with errno set on failure.
int create_beside(const std::string& target, const std::string& prefix, const std::string& suffix,
                  mode_t mode, std::string& made) {
    std::string folder = folder_of(target);
    std::string base = base_for(prefix, suffix);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = folder + "/" + base + "." + random_letters() + suffix;
        int descriptor;
        do descriptor = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        while (descriptor < 0 && errno == EINTR);
        if (descriptor >= 0) {
            made = name;
            return descriptor;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool flush(int descriptor) {
    if (next_call_fails(Operation::Flush)) {
        errno = EIO;
        return false;
    }
    return ::fsync(descriptor) == 0;
}

// A folder the saver may write but not read cannot be opened to flush it alone: the whole file
// system it is on is flushed through `beside`, a file in it.
bool flush_folder(const std::string& folder, int beside) {
    if (next_call_fails(Operation::Flush)) return false;
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 && errno == EACCES) return ::syncfs(beside) == 0;
    if (descriptor < 0) return false;
    bool flushed = ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && flushed;
}

// Copies the whole of `from` over the start of `to` and cuts `to` to that length. False with
// errno set on failure.
bool copy_contents(int from, int to) {
    if (next_call_fails(Operation::Write)) {
        errno = ENOSPC;
        return false;
    }
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        ssize_t got = ::pread(from, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        for (ssize_t done = 0; done < got;) {
            ssize_t put = ::pwrite(to, buffer + done, size_t(got - done), offset + done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                if (put == 0) errno = ENOSPC;
                return false;
            }
            done += put;
        }
        offset += got;
    }
    if (next_call_fails(Operation::Truncate)) {
        errno = EIO;
        return false;
    }
    return ::ftruncate(to, offset) == 0;
}

// A file system that keeps no locks of this kind (NFS without its lock service, some FUSE
// file systems) refuses the call itself rather than a holder.
bool locks_unsupported(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS;
}

// One try at holding the whole file: its fcntl lock, which other replacements take, then its
// flock, which other programs take. 0, EAGAIN while someone else holds either, or why the
// lock could not be had; a kind of lock the file system does not keep is done without.
// `fcntl_refused` stands for a file system that refuses the fcntl lock.
int try_lock(int descriptor, int fcntl_refused, bool& exclusive) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    int refused = fcntl_refused;
    if (!refused && ::fcntl(descriptor, F_OFD_SETLK, &whole) != 0) refused = errno;
    exclusive = !refused;
    if (refused == EACCES || refused == EAGAIN) return EAGAIN;
    if (refused && !locks_unsupported(refused)) return refused;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return EAGAIN;
        if (!locks_unsupported(errno)) return errno;
    }
    return 0;
}

// Holds `descriptor` against other replacements and other programs' saves, waiting a moment
// for one that holds it now. A file system without locks is written without them, as editors
// do: the check that the file is still the one read stays. `exclusive` tells whether no other
// replacement can be under way.
bool lock(int descriptor, bool& exclusive) {
    int injected = 0;
    if (next_call_fails(Operation::Lock, injected) && !locks_unsupported(injected)) {
        errno = injected ? injected : EAGAIN;  // as if another held it: not waited for
        return false;
    }
    auto give_up = std::chrono::steady_clock::now() + lock_patience;
    for (;;) {
        int reason = try_lock(descriptor, injected, exclusive);
        if (reason == 0) return true;
        errno = reason;
        if (reason != EAGAIN || std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(lock_poll);
    }
}

// Gives `from` the name `to`, which must not be taken.
bool rename_new(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
    // A file system without RENAME_NOREPLACE: the twelve letters make the name new.
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

uint64_t file_identity(const struct stat& status) {
    const uint64_t parts[] = {uint64_t(status.st_dev), uint64_t(status.st_ino),
                              uint64_t(status.st_size), uint64_t(status.st_mtim.tv_sec),
                              uint64_t(status.st_mtim.tv_nsec)};
    uint64_t digest = 14695981039346656037ull;  // FNV-1a
    for (uint64_t part : parts)
        for (int shift = 0; shift < 64; shift += 8) {
            digest ^= (part >> shift) & 0xFF;
            digest *= 1099511628211ull;
        }
    return digest;
}

bool Replacement::fail(UINT code) {
    error_ = code;
    return false;
}

std::unique_ptr<Replacement> Replacement::begin(const std::string& path, const uint64_t* expected,
                                                mode_t new_file_mode, UINT& error) {
    std::unique_ptr<Replacement> r(new Replacement);
    error = 0;
    r->target_ = path;
    if (path.empty() || !follow_links(r->target_)) {
        error = file_error_code(path.empty() ? ENOENT : errno);
        return nullptr;
    }
    // The file in place is locked, then checked to be still the one under the name: another
    // copy of the program may have replaced it while this one waited.
    for (int attempt = 0;; ++attempt) {
        int held = ::open(r->target_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (held < 0 && errno == ENOENT) break;  // a new file
        struct stat now {};
        if (held < 0) {
            int reason = errno;
            bool readOnly = reason == EACCES && ::stat(r->target_.c_str(), &now) == 0 &&
                            S_ISREG(now.st_mode) && !(now.st_mode & 0222);
            error = readOnly ? ERROR_FILE_READ_ONLY : file_error_code(reason);
            return nullptr;
        }
        r->held_ = held;
        if (::fstat(held, &r->old_) != 0 || !S_ISREG(r->old_.st_mode)) {
            error = ERROR_BAD_FILE_TYPE;
            return nullptr;
        }
        // Even where the process could write it anyway (as root), a read-only file is kept.
        if (!(r->old_.st_mode & 0222)) {
            error = ERROR_FILE_READ_ONLY;
            return nullptr;
        }
        if (!lock(held, r->exclusive_)) {
            error = errno == EAGAIN || errno == EACCES ? ERROR_SHARING_VIOLATION : file_error_code(errno);
            return nullptr;
        }
        if (::stat(r->target_.c_str(), &now) == 0 && same_file(now, r->old_)) break;
        ::close(held);
        r->held_ = -1;
        if (attempt == 8) {
            error = ERROR_SHARING_VIOLATION;
            return nullptr;
        }
    }
    struct stat folder {};
    if (r->held_ < 0 && (::stat(folder_of(r->target_).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))) {
        error = ERROR_PATH_NOT_FOUND;
        return nullptr;
    }
    if (expected && (r->held_ < 0 || file_identity(r->old_) != *expected)) {
        error = ERROR_FILE_INVALID;
        return nullptr;
    }
    if (next_call_fails(Operation::Create)) {
        error = ERROR_GEN_FAILURE;
        return nullptr;
    }
    // Until it is complete the new file is the saver's alone.
    mode_t mode = r->held_ >= 0 ? 0600 : new_file_mode;
    r->new_ = create_beside(r->target_, "." + name_of(r->target_), ".tmp", mode, r->temporary_);
    if (r->new_ < 0) {
        error = errno == ENOENT ? ERROR_PATH_NOT_FOUND : file_error_code(errno);
        return nullptr;
    }
    return r;
}

Replacement::~Replacement() {
    if (new_ >= 0) ::close(new_);
    if (!finished_ && !temporary_.empty()) ::unlink(temporary_.c_str());
    if (held_ >= 0) ::close(held_);  // and with it the lock
}

// A rename keeps the owner and group only where the process may give them to the new file.
bool Replacement::keeps_owner_by_rename() {
    struct stat made {};
    if (::fstat(new_, &made) != 0) return false;
    if (made.st_uid == old_.st_uid && made.st_gid == old_.st_gid) return true;
    if (next_call_fails(Operation::Attributes)) return false;
    return ::fchown(new_, old_.st_uid, old_.st_gid) == 0;
}

Replacement::Result Replacement::rename_into_place() {
    if (held_ >= 0) {
        bool given = next_call_fails(Operation::Attributes) ? (errno = EIO, false)
                                                            : ::fchmod(new_, old_.st_mode & 07777) == 0;
        if (!given) {
            fail(file_error_code(errno));
            return Result::Failed;
        }
    }
    bool renamed;
    if (next_call_fails(Operation::Rename)) {
        errno = EIO;
        renamed = false;
    } else if (held_ >= 0) {
        renamed = ::rename(temporary_.c_str(), target_.c_str()) == 0;
    } else {
        // A file that was not there when the save began is not replaced without a word.
        renamed = ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0;
        if (!renamed && errno == EINVAL) renamed = ::rename(temporary_.c_str(), target_.c_str()) == 0;
    }
    if (!renamed) {
        // The new file is gone only where its folder went with it.
        fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : file_error_code(errno));
        return Result::Failed;
    }
    finished_ = true;
    struct stat now {};
    if (::fstat(new_, &now) == 0) identity_ = file_identity(now);
    // The new contents are in place; only a power cut before the folder reaches the disk could
    // still bring the old name back.
    return flush_folder(folder_of(target_), new_) ? Result::Replaced : Result::ReplacedNotFlushed;
}

Replacement::Result Replacement::write_in_place() {
    // The copy takes its backup's name only once it is whole on the disk, so that a backup
    // found beside a file is always the whole of what the file held before a save in place.
    std::string staging;
    int copy = create_beside(target_, "." + name_of(target_), ".tmp", old_.st_mode & 0666, staging);
    if (copy < 0) {
        fail(file_error_code(errno));
        return Result::Failed;
    }
    std::string backup = folder_of(target_) + "/" + base_for(name_of(target_), ".bak") + "." + random_letters() + ".bak";
    bool copied = copy_contents(held_, copy) && flush(copy);
    bool named = copied && rename_new(staging, backup);
    bool kept = named && flush_folder(folder_of(target_), copy);
    int reason = errno;
    ::close(copy);
    if (!kept) {
        ::unlink((named ? backup : staging).c_str());
        fail(file_error_code(reason));
        return Result::Failed;
    }
    bool written = copy_contents(new_, held_) && flush(held_);
    if (!written) {
        reason = errno;
        // The old contents go back from the copy; if even that fails the copy stays for the user.
        int saved = ::open(backup.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        bool restored = saved >= 0 && copy_contents(saved, held_) && flush(held_);
        if (saved >= 0) ::close(saved);
        if (restored) ::unlink(backup.c_str());
        fail(file_error_code(reason));
        return Result::Failed;
    }
    ::unlink(backup.c_str());
    struct stat now {};
    if (::fstat(held_, &now) == 0) identity_ = file_identity(now);
    return flush_folder(folder_of(target_), held_) ? Result::Replaced : Result::ReplacedNotFlushed;
}

Replacement::Result Replacement::finish() {
    if (finished_ || new_ < 0) return Result::Failed;
    if (!flush(new_)) {
        fail(file_error_code(errno));
        return Result::Failed;
    }
    Result result;
    if (held_ < 0 || (old_.st_nlink <= 1 && keeps_owner_by_rename())) {
        result = rename_into_place();
    } else {
        result = write_in_place();
        ::unlink(temporary_.c_str());
        finished_ = true;
    }
    if (result != Result::Failed) remove_leftovers();
    return result;
}

// The file is whole and new now: what earlier saves of it left when they were cut short (their
// temporaries and backups, of this naming and the saver's own) has no more use. Only while no
// other replacement can be under way, which could still need its own.
void Replacement::remove_leftovers() {
    if (!exclusive_) return;
    std::string name = name_of(target_);
    DIR* listing = ::opendir(folder_of(target_).c_str());
    if (!listing) return;
    while (dirent* entry = ::readdir(listing)) {
        std::string entryName = entry->d_name;
        if (!named_beside(entryName, "." + name, ".tmp") && !named_beside(entryName, name, ".bak")) continue;
        struct stat status {};
        if (::fstatat(dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid())
            ::unlinkat(dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

}  // namespace kernel
