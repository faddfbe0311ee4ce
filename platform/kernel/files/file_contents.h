// Files read or written whole. Every file the program or the platform reads whole (the font
// cache, the settings, the templates, the address lists, the print file) is read here, and
// written through the same Replacement as the label file's save.
#pragma once

#include <windows.h>

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kernel {

// The whole content of the regular file at `native_path` (as the file system spells it), of
// at most `limit` bytes. A pipe, a device or a folder is refused before a byte is read, since
// it could keep the read waiting or never end; so is a symbolic link unless `follow_links`.
// Empty on failure, with the reason in `error` (ERROR_FILE_NOT_FOUND, ERROR_DIRECTORY,
// ERROR_BAD_FILE_TYPE, ERROR_SYMLINK_NOT_SUPPORTED, ERROR_FILE_TOO_LARGE, ERROR_NOT_ENOUGH_MEMORY,
// or what the disk said).
std::optional<std::string> read_whole(const std::string& native_path, size_t limit, UINT& error,
                                      bool follow_links = true);

// Makes `bytes` the whole new contents of `path` through a Replacement (replacement.h): a
// reader finds the old file or the new one, never a part. A new file gets `new_file_mode` less
// the umask. False with the reason in `error` on failure.
bool write_replacing(const std::string& path, std::string_view bytes, mode_t new_file_mode, UINT& error);

}  // namespace kernel
