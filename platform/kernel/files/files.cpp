// Files over POSIX descriptors. A file handle is a number from the kernel's own table, never a
// raw descriptor, so a stale or made-up value fails instead of reaching some other open file.
#include "kernel/files/files.h"

#include <windows.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>

#include "kernel/faults.h"
#include "kernel/files/file_errors.h"
#include "kernel/handle_table.h"
#include "kernel/files/native_names.h"
#include "kernel/files/replacement.h"

namespace {

using kernel::faults::Operation;
using kernel::faults::next_call_fails;

constexpr UINT transfer_error = UINT(HFILE_ERROR);

struct OpenedFile {
    int descriptor = -1;
    bool written = false;  // flushed to the disk at the close
    UINT error = 0;        // why a transfer came up short
    // Set for a handle of CreateReplacement, which owns the descriptor.
    std::unique_ptr<kernel::Replacement> replacement;
    // What was written to a replacement and not yet handed to the system: nothing of it is in
    // place before CloseReplacement, so its writes go out together, in one call where they fit.
    std::string pending;
};

// Gathered writes go out once they come to this much.
constexpr size_t pending_limit = 1 << 20;

struct FileTable {
    std::mutex mutex;
    kernel::HandleTable<OpenedFile> files;
};

FileTable& table() {
    static FileTable instance;
    return instance;
}

OpenedFile* find(FileTable& t, HFILE file) {
    if (file < 0 || file > 0xFFFF) return nullptr;
    return t.files.get(uint16_t(file));
}

// Opens `path` with `flags`; on failure returns -1 with errno set. A directory is not a file
// the program can read records from, so it is refused here rather than at the first read;
// nor is a pipe or a device opened for reading (a link to /dev/zero would read as an empty
// file, a pipe as an error of the disk), though a device may still be written to.
// A pipe opens without waiting for its other end, so that no open hangs.
int open_regular(LPCSTR path, int flags, Operation op) {
    if (!path) {
        errno = ENOENT;
        return -1;
    }
    if (next_call_fails(op)) {
        errno = EIO;
        return -1;
    }
    int descriptor;
    std::string native = kernel::native_path(path);
    do descriptor = ::open(native.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return -1;
    struct stat status;
    int refused = 0;
    if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) refused = EISDIR;
    else if ((flags & O_ACCMODE) != O_WRONLY && !S_ISREG(status.st_mode)) refused = ENODEV;
    if (refused) {
        ::close(descriptor);
        errno = refused;
        return -1;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

int access_flags(UINT mode) {
    switch (mode & 0x3) {
        case OF_READ: return O_RDONLY;
        case OF_WRITE: return O_WRONLY;
        case OF_READWRITE: return O_RDWR;
        default: return -1;
    }
}

// A created file is open for writing and, unless only writing was asked, for reading too.
int create_flags(UINT mode) {
    return ((mode & 0x3) == OF_WRITE ? O_WRONLY : O_RDWR) | O_CREAT | O_TRUNC;
}

// The table's handle for an open file; HFILE_ERROR with errno set when the table is full.
HFILE add_to_table(std::unique_ptr<OpenedFile> file) {
    FileTable& t = table();
    std::lock_guard lock(t.mutex);
    int descriptor = file->descriptor;
    bool owned = !file->replacement;
    uint16_t handle = t.files.add(std::move(file));
    if (handle == 0) {
        if (owned) ::close(descriptor);
        errno = EMFILE;
        return HFILE_ERROR;
    }
    return HFILE(handle);
}

void set_identity(OFSTRUCT& of, uint64_t identity) {
    static_assert(sizeof identity == sizeof of.reserved);
    std::memcpy(of.reserved, &identity, sizeof identity);
}

uint64_t identity_in(const OFSTRUCT& of) {
    uint64_t identity;
    std::memcpy(&identity, of.reserved, sizeof identity);
    return identity;
}

HFILE open_handle(LPCSTR path, int flags, Operation op, OFSTRUCT* of = nullptr) {
    if (flags < 0) {
        errno = EINVAL;
        return HFILE_ERROR;
    }
    int descriptor = open_regular(path, flags, op);
    if (descriptor < 0) return HFILE_ERROR;
    struct stat status;
    if (of && ::fstat(descriptor, &status) == 0) set_identity(*of, kernel::file_identity(status));
    auto file = std::make_unique<OpenedFile>();
    file->descriptor = descriptor;
    return add_to_table(std::move(file));
}

void fill_header(OFSTRUCT& of, LPCSTR path) {
    of.cBytes = BYTE(sizeof(OFSTRUCT));
    of.fFixedDisk = 1;
    of.nErrCode = 0;
    std::memset(of.reserved, 0, sizeof of.reserved);
    std::snprintf(of.szPathName, sizeof of.szPathName, "%s", path ? path : "");
}

// Runs a read or write to the end: POSIX may transfer less than asked or be interrupted, and
// only the end of the file or a full disk makes the count short. An error before any byte
// moved is an error; after some moved, the count says how far it got and the next call errs.
template <class Transfer>
UINT transfer_all(size_t bytes, Transfer transfer) {
    size_t done = 0;
    while (done < bytes) {
        ssize_t moved = transfer(done, bytes - done);
        if (moved > 0) {
            done += size_t(moved);
            continue;
        }
        if (moved < 0 && errno == EINTR) continue;
        if (moved < 0 && errno != ENOSPC && done == 0) return transfer_error;
        break;  // end of file, disk full, or an error after part of the transfer
    }
    return UINT(done);
}

// Hands a replacement's gathered bytes to the system; false, with the reason kept, when not
// all of them went.
bool write_pending(OpenedFile& opened) {
    if (opened.pending.empty()) return true;
    const std::string& bytes = opened.pending;
    UINT moved = transfer_all(bytes.size(), [&](size_t done, size_t left) {
        return ::write(opened.descriptor, bytes.data() + done, left);
    });
    bool whole = moved == bytes.size();
    if (!whole && !opened.error)
        opened.error = moved == transfer_error ? kernel::file_error_code(errno) : UINT(ERROR_HANDLE_DISK_FULL);
    opened.pending.clear();
    return whole;
}

// `path` from the root: taken from the current folder unless it starts there, with "." and
// ".." applied to the letters, as the path reads (a link's own name stays in it).
std::string full_path(const std::string& path) {
    std::string whole = path;
    if (path.empty() || path[0] != '/') {
        char folder[PATH_MAX];
        if (!::getcwd(folder, sizeof folder)) return std::string();
        whole = kernel::program_path(folder) + "/" + path;
    }
    std::string result;
    size_t start = 0;
    while (start <= whole.size()) {
        size_t end = whole.find('/', start);
        if (end == std::string::npos) end = whole.size();
        std::string part = whole.substr(start, end - start);
        if (part == "..") {
            size_t slash = result.rfind('/');
            result.resize(slash == std::string::npos ? 0 : slash);
        } else if (!part.empty() && part != ".") {
            result += "/" + part;
        }
        start = end + 1;
    }
    return result.empty() ? "/" : result;
}

}  // namespace

size_t kernel::open_file_count() {
    FileTable& t = table();
    std::lock_guard lock(t.mutex);
    return t.files.live();
}

HFILE OpenFile(LPCSTR path, OFSTRUCT* of, UINT mode) {
    OFSTRUCT unused;
    OFSTRUCT& result = of ? *of : unused;
    fill_header(result, path);

    HFILE outcome = HFILE_ERROR;
    if (mode & OF_PARSE) {
        // Only the name, fully qualified; nothing is opened. A path too long for the record
        // is refused rather than cut.
        std::string whole = path ? full_path(path) : std::string();
        if (whole.empty() || whole.size() >= sizeof result.szPathName) {
            result.nErrCode = whole.empty() ? ERROR_PATH_NOT_FOUND : ERROR_FILENAME_EXCED_RANGE;
            return HFILE_ERROR;
        }
        std::memcpy(result.szPathName, whole.c_str(), whole.size() + 1);
        return 0;
    }
    if (mode & OF_DELETE) {
        if (!path) errno = ENOENT;
        else if (next_call_fails(Operation::Delete)) errno = EIO;
        else if (::unlink(kernel::native_path(path).c_str()) == 0) outcome = TRUE;
    } else if (mode & OF_EXIST) {
        // Only whether it exists: a file the process may not read exists all the same.
        struct stat status;
        if (!path) errno = ENOENT;
        else if (next_call_fails(Operation::Open)) errno = EIO;
        else if (::stat(kernel::native_path(path).c_str(), &status) != 0) {}
        else if (S_ISDIR(status.st_mode)) errno = EISDIR;
        else {
            set_identity(result, kernel::file_identity(status));
            outcome = TRUE;
        }
    } else if (mode & OF_CREATE) {
        outcome = open_handle(path, create_flags(mode), Operation::Create, &result);
    } else {
        outcome = open_handle(path, access_flags(mode), Operation::Open, &result);
    }
    if (outcome == HFILE_ERROR) result.nErrCode = kernel::file_error_code(errno);
    return outcome;
}

HFILE _lopen(LPCSTR path, int mode) {
    return open_handle(path, access_flags(UINT(mode)), Operation::Open);
}

// The DOS attributes (read-only, hidden, system) have no counterpart worth keeping here.
HFILE _lcreat(LPCSTR path, int attribute) {
    return open_handle(path, O_RDWR | O_CREAT | O_TRUNC, Operation::Create);
}

// A full read of 0xFFFF bytes is indistinguishable from HFILE_ERROR; the program reads records.
UINT _lread(HFILE file, void* buffer, UINT bytes) {
    FileTable& t = table();
    std::lock_guard lock(t.mutex);
    OpenedFile* opened = find(t, file);
    if (!opened || (!buffer && bytes != 0)) return transfer_error;
    size_t wanted = next_call_fails(Operation::Read) ? bytes / 2 : bytes;
    if (!write_pending(*opened)) return transfer_error;
    char* into = static_cast<char*>(buffer);
    return transfer_all(wanted, [&](size_t done, size_t left) {
        return ::read(opened->descriptor, into + done, left);
    });
}

UINT _lwrite(HFILE file, const void* buffer, UINT bytes) {
    FileTable& t = table();
    std::lock_guard lock(t.mutex);
    OpenedFile* opened = find(t, file);
    if (!opened || (!buffer && bytes != 0)) return transfer_error;
    size_t wanted = next_call_fails(Operation::Write) ? bytes / 2 : bytes;
    const char* from = static_cast<const char*>(buffer);
    opened->written = opened->written || wanted > 0;
    if (opened->replacement) {
        opened->pending.append(from, wanted);
        if (wanted != bytes && !opened->error) opened->error = ERROR_HANDLE_DISK_FULL;
        if (opened->pending.size() >= pending_limit && !write_pending(*opened)) return transfer_error;
        return UINT(wanted);
    }
    UINT moved = transfer_all(wanted, [&](size_t done, size_t left) {
        return ::write(opened->descriptor, from + done, left);
    });
    // A short count is a full disk, unless the system said otherwise.
    if (moved != bytes && !opened->error)
        opened->error = moved == transfer_error || wanted == bytes ? kernel::file_error_code(errno)
                                                                   : UINT(ERROR_HANDLE_DISK_FULL);
    return moved;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    FileTable& t = table();
    std::lock_guard lock(t.mutex);
    OpenedFile* opened = find(t, file);
    if (!opened) return -1;
    int whence;
    switch (origin) {
        case 0: whence = SEEK_SET; break;
        case 1: whence = SEEK_CUR; break;
        case 2: whence = SEEK_END; break;
        default: return -1;
    }
    if (!write_pending(*opened)) return -1;
    off_t before = ::lseek(opened->descriptor, 0, SEEK_CUR);
    off_t after = ::lseek(opened->descriptor, off_t(offset), whence);
    if (after < 0) return -1;
    if (after > INT32_MAX) {
        // A position past what a LONG can report is refused, and the file stays where it was.
        ::lseek(opened->descriptor, before, SEEK_SET);
        return -1;
    }
    return LONG(after);
}

HFILE _lclose(HFILE file) {
    FileTable& t = table();
    std::unique_ptr<OpenedFile> opened;
    {
        std::lock_guard lock(t.mutex);
        if (!find(t, file)) return HFILE_ERROR;
        opened = t.files.remove(uint16_t(file));
    }
    // A replacement that is closed ends without replacing anything.
    if (opened->replacement) return 0;
    // The descriptor is closed whatever happens: a failed close still ends the handle.
    bool injected = next_call_fails(Operation::Close);
    bool flushed = true;
    // A written file is flushed so that a full disk shows here and not after a rename over the
    // old file. Descriptors that cannot be synchronized (pipes, devices) have nothing to flush.
    if (opened->written && ::fsync(opened->descriptor) != 0 && errno != EINVAL && errno != EROFS)
        flushed = false;
    bool closed = ::close(opened->descriptor) == 0;
    return injected || !flushed || !closed ? HFILE_ERROR : 0;
}

HFILE CreateReplacement(LPCSTR path, OFSTRUCT* of, UINT mode) {
    OFSTRUCT unused{};
    OFSTRUCT& result = of ? *of : unused;
    uint64_t expected = identity_in(result);
    fill_header(result, path);
    UINT error = 0;
    auto file = std::make_unique<OpenedFile>();
    file->replacement =
        kernel::Replacement::begin(path ? kernel::native_path(path) : "", mode & OF_VERIFY ? &expected : nullptr, 0666, error);
    if (!file->replacement) {
        result.nErrCode = error;
        return HFILE_ERROR;
    }
    file->descriptor = file->replacement->descriptor();
    HFILE handle = add_to_table(std::move(file));
    if (handle == HFILE_ERROR) result.nErrCode = ERROR_TOO_MANY_OPEN_FILES;
    return handle;
}

UINT CloseReplacement(HFILE file, BOOL replace, OFSTRUCT* of) {
    FileTable& t = table();
    std::unique_ptr<OpenedFile> opened;
    {
        std::lock_guard lock(t.mutex);
        OpenedFile* found = find(t, file);
        if (!found || !found->replacement) return REPLACE_FAILED;
        opened = t.files.remove(uint16_t(file));
    }
    OFSTRUCT unused{};
    OFSTRUCT& result = of ? *of : unused;
    if (!replace) {
        result.nErrCode = opened->error ? opened->error : UINT(ERROR_GEN_FAILURE);
        return REPLACE_FAILED;
    }
    if (!write_pending(*opened)) {
        result.nErrCode = opened->error;
        return REPLACE_FAILED;
    }
    kernel::Replacement::Result outcome = opened->replacement->finish();
    if (outcome == kernel::Replacement::Result::Failed) {
        result.nErrCode = opened->replacement->error();
        return REPLACE_FAILED;
    }
    result.nErrCode = 0;
    set_identity(result, opened->replacement->identity());
    return outcome == kernel::Replacement::Result::Replaced ? REPLACE_DONE : REPLACE_DONE_UNFLUSHED;
}
