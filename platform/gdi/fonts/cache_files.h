// Files the program keeps in the user's cache folder: where they live, what identifies the
// files they describe, and writing them whole or not at all.
#pragma once

#include <optional>
#include <string>

namespace gdi {

// $XDG_CACHE_HOME/quorvane, else ~/.cache/quorvane (kernel/files/user_folders.h); empty when
// neither is known.
std::string cache_folder();

// What tells a file from its later versions: its size and the time it was last changed.
struct FileIdentity {
    long long size = 0;
    long long modified_ns = 0;
    bool operator==(const FileIdentity&) const = default;
};
// Empty unless `path` is a regular file.
std::optional<FileIdentity> identity_of(const std::string& path);

// Makes `bytes` the contents of the cache file `path` (the user's cache folder made as the
// kernel makes the user's folders, the file the user's alone), whole or not at all.
bool write_cache_file(const std::string& path, const std::string& bytes);

// What the cache file `path` holds; empty when there is none to be trusted: not a regular file
// (a link or a pipe put in its place is never followed or waited on), or larger than any cache
// this program writes.
std::optional<std::string> read_cache_file(const std::string& path);

}  // namespace gdi
