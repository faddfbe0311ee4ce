// Files the program keeps in the user's cache folder: where they live, what identifies the
// files they describe, and writing them whole or not at all.
#pragma once

#include <optional>
#include <string>

namespace gdi {

// $XDG_CACHE_HOME/quorvane, else ~/.cache/quorvane; empty when neither is known.
std::string cache_folder();

// What tells a file from its later versions: its size and the time it was last changed.
struct FileIdentity {
    long long size = 0;
    long long modified_ns = 0;
    bool operator==(const FileIdentity&) const = default;
};
// Empty unless `path` is a regular file.
std::optional<FileIdentity> identity_of(const std::string& path);

// The whole content of a file; empty when it cannot be read.
std::optional<std::string> read_whole(const std::string& path);

// Writes `bytes` to a temporary file beside `path` (the folders made as needed) and renames it
// over `path`, so that a reader finds the old file or the new one, never a part.
bool write_replacing(const std::string& path, const std::string& bytes);

}  // namespace gdi
