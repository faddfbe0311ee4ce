#include "kernel/files/file_contents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>
#include <memory>

#include <wholefile.h>

#include "kernel/files/file_errors.h"
#include "kernel/files/native_names.h"
#include "kernel/files/replacement.h"

namespace kernel {

namespace {

bool write_all(int descriptor, const char* data, size_t size) {
    for (size_t done = 0; done < size;) {
        ssize_t put = ::write(descriptor, data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write of 0 bytes sets no errno, yet replace_with reads it for the reason, so one
            // is supplied.
            if (put == 0) errno = ENOSPC;
            return false;
        }
        done += size_t(put);
    }
    return true;
}

// Whether a file of `status` may be read whole under `limit`; the reason in `error` if not.
bool readable_kind(const struct stat& status, size_t limit, UINT& error) {
    if (S_ISLNK(status.st_mode)) error = ERROR_SYMLINK_NOT_SUPPORTED;
    else if (S_ISDIR(status.st_mode)) error = ERROR_DIRECTORY;
    else if (!S_ISREG(status.st_mode)) error = ERROR_BAD_FILE_TYPE;
    else if (status.st_size < 0 || uintmax_t(status.st_size) > limit) error = ERROR_FILE_TOO_LARGE;
    return error == 0;
}

// Reads `descriptor` to its end: `expected` bytes as its size said, or fewer where it was cut
// meanwhile, and never more than `limit` where it grows while it is read.
std::optional<std::string> read_to_end(int descriptor, size_t expected, size_t limit, UINT& error) {
    std::string bytes;
    try {
        // A byte more than the size said: the read that meets the end finds room, and a file
        // of megabytes is not copied into a buffer twice its size to learn that it ended.
        bytes.resize(expected + 1);
        size_t done = 0;
        for (;;) {
            if (done == bytes.size()) {
                if (done > limit) {
                    error = ERROR_FILE_TOO_LARGE;
                    return std::nullopt;
                }
                bytes.resize(done + (limit - done < 65536 ? limit - done + 1 : 65536));
            }
            ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                error = file_error_code(errno);
                return std::nullopt;
            }
            if (got == 0) break;
            done += size_t(got);
        }
        bytes.resize(done);
    } catch (const std::bad_alloc&) {
        error = ERROR_NOT_ENOUGH_MEMORY;
        return std::nullopt;
    }
    return bytes;
}

// Runs `fill` on a new Replacement of `path` and puts it in place when `fill` succeeds.
template <class Fill>
bool replace_with(const std::string& path, mode_t new_file_mode, UINT& error, Fill fill) {
    std::unique_ptr<Replacement> r = Replacement::begin(path, nullptr, new_file_mode, error);
    if (!r) return false;
    if (!fill(r->descriptor())) {
        error = file_error_code(errno);
        return false;
    }
    // Any result but Failed counts as success, also one where the new file is in place but not
    // flushed.
    if (r->finish() == Replacement::Result::Failed) {
        error = r->error();
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> read_whole(const std::string& native_path, size_t limit, UINT& error,
                                      bool follow_links) {
    error = 0;
    // Looked at before it is opened, since opening a device may already do something (a tape
    // rewinds); what is opened is looked at again, in case another file took the name meanwhile.
    struct stat status;
    int looked = follow_links ? ::stat(native_path.c_str(), &status) : ::lstat(native_path.c_str(), &status);
    if (looked != 0) {
        error = file_error_code(errno);
        return std::nullopt;
    }
    if (!readable_kind(status, limit, error)) return std::nullopt;
    int descriptor;
    do descriptor = ::open(native_path.c_str(),
                           O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW));
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        error = !follow_links && errno == ELOOP ? UINT(ERROR_SYMLINK_NOT_SUPPORTED) : file_error_code(errno);
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    if (::fstat(descriptor, &status) != 0) error = file_error_code(errno);
    else if (readable_kind(status, limit, error)) bytes = read_to_end(descriptor, size_t(status.st_size), limit, error);
    ::close(descriptor);
    return bytes;
}

bool write_replacing(const std::string& path, std::string_view bytes, mode_t new_file_mode, UINT& error) {
    return replace_with(path, new_file_mode, error,
                        [&](int descriptor) { return write_all(descriptor, bytes.data(), bytes.size()); });
}

}  // namespace kernel

BOOL ReadWholeFile(LPCSTR path, DWORD limit, UINT flags, std::string* bytes, UINT* error) {
    UINT reason = 0;
    std::optional<std::string> read =
        path ? kernel::read_whole(kernel::native_path(path), limit, reason, !(flags & RF_NOFOLLOW))
             : std::nullopt;
    if (!path) reason = ERROR_FILE_NOT_FOUND;
    if (error) *error = reason;
    if (!read) return FALSE;
    *bytes = std::move(*read);
    return TRUE;
}
