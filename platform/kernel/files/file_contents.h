// Files read or written whole: the platform's own files (the font caches) go
// through here, and the label file's save through the same Replacement.
#pragma once

#include <windows.h>

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace kernel {

// The whole content of a file; empty when it cannot be read.
std::optional<std::string> read_whole(const std::string& path);

// Makes `bytes` the whole new contents of `path` through a Replacement (replacement.h): a
// reader finds the old file or the new one, never a part. A new file gets `new_file_mode` less
// the umask. False with the reason in `error` on failure.
bool write_replacing(const std::string& path, std::string_view bytes, mode_t new_file_mode, UINT& error);

}  // namespace kernel
