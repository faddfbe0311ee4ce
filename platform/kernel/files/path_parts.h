// The two parts of a path as the file calls and the file dialogs split it: the folder it is in
// and its last part.
#pragma once

#include <string>

namespace kernel {

// The folder part: "/" for a file at the root, "." for a bare name (the current folder).
std::string folder_of(const std::string& path);
// The last part: the whole of a bare name.
std::string name_of(const std::string& path);

}  // namespace kernel
