// The user's own folders for a program's files: its settings (config), what outlives a run
// (state) and what can be made again (cache), found by the freedesktop rules and made private
// to the user without following a link that someone else could have planted.
#pragma once

#include <string>

namespace kernel {

enum class UserFolderKind { Config, State, Cache };

// $XDG_CONFIG_HOME, $XDG_STATE_HOME or $XDG_CACHE_HOME where it is an absolute path, else
// ~/.config, ~/.local/state or ~/.cache; then "/" and `name`. The file system's spelling;
// empty when there is no home to find it in. Nothing is made.
std::string user_folder_path(UserFolderKind kind, const std::string& name);

// Opens that folder, making what is missing of it with mode 0700 (with `make`; without, what
// is missing is ENOENT), and puts its path in `path`.
// Links are followed in the folder the environment or the home names, which the user chose;
// below it each part is opened one at a time from its parent without following a link, and
// must be a folder of the user's own. A link there is taken only where the user owns it and
// it leads to a folder of the user's that no one else may write; the folder itself, when it
// is no link, is made the user's alone (through its descriptor, never through a name). The
// folder's descriptor, or -1 with errno: ENOENT without a home, ELOOP for a link that is not
// taken, ENOTDIR for a part that is no folder, EPERM for a part of another user's, or what the
// system said.
int open_user_folder(UserFolderKind kind, const std::string& name, bool make, std::string& path);

}  // namespace kernel
