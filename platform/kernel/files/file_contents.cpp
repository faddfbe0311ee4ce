#include "kernel/files/file_contents.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "kernel/files/file_errors.h"
#include "kernel/files/replacement.h"

namespace kernel {

namespace {

bool write_all(int descriptor, const char* data, size_t size) {
    for (size_t done = 0; done < size;) {
        ssize_t put = ::write(descriptor, data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = ENOSPC;
            return false;
        }
        done += size_t(put);
    }
    return true;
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
    if (r->finish() == Replacement::Result::Failed) {
        error = r->error();
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> read_whole(const std::string& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(descriptor, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        bytes.append(buffer, size_t(got));
    }
    ::close(descriptor);
    if (got < 0) return std::nullopt;
    return bytes;
}

bool write_replacing(const std::string& path, std::string_view bytes, mode_t new_file_mode, UINT& error) {
    return replace_with(path, new_file_mode, error,
                        [&](int descriptor) { return write_all(descriptor, bytes.data(), bytes.size()); });
}

}  // namespace kernel
