// Files read or written whole: the platform's own files (the font caches, the print file) go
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

// Makes `bytes`, or what the file `source` holds, the whole new contents of `path` through a
// Replacement (replacement.h): a reader finds the old file or the new one, never a part. A new
// file gets `new_file_mode` less the umask. False with the reason in `error` on failure.
bool write_replacing(const std::string& path, std::string_view bytes, mode_t new_file_mode, UINT& error);
bool copy_replacing(const std::string& source, const std::string& path, mode_t new_file_mode, UINT& error);

}  // namespace kernel
