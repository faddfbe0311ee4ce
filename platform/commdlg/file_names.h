// What the file dialogs need of the file system: folder listings, patterns and the resolution
// of a typed name to a path.
#pragma once

#include <string>
#include <vector>

#include "kernel/files/path_parts.h"

namespace commdlg {

// Whether `name` matches `patterns`: one or more of "*" and "?" patterns separated by ';',
// compared without regard to case, as names were on the API's own file systems.
bool matches_pattern(const std::string& name, const std::string& patterns);

// The regular files (matching `patterns`) and the sub-folders of `folder`, each sorted without
// regard to case; names that begin with a dot are left out.
std::vector<std::string> list_files(const std::string& folder, const std::string& patterns);
std::vector<std::string> list_folders(const std::string& folder);

bool is_folder(const std::string& path);
bool is_file(const std::string& path);
// Something there that is neither a regular file nor a folder: a device, a pipe, a socket
// (or a link to one).
bool is_device_or_pipe(const std::string& path);

// `typed` taken relative to `folder` unless it starts with '/', with "." and ".." applied.
// A part that does not exist as typed but matches exactly one entry of its folder without
// regard to case takes that entry's name, so that a path shown in capitals still finds its
// file on a case-sensitive file system.
std::string resolve_path(const std::string& folder, const std::string& typed);

// The folder part of a path ("/" for a file at the root) and its last part.
using kernel::folder_of;
using kernel::name_of;

// `path` with "." and `extension` added when its name has no extension (nor `extension` empty).
std::string with_extension(const std::string& path, const std::string& extension);
// The question before a chosen file replaces an existing one.
std::string replace_question(const std::string& path);

// The process's current folder.
std::string current_folder();

}  // namespace commdlg
