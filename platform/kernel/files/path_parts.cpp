/*
 * Splits at the last slash: "/a/b" gives "/a" and "b", while "a/" gives "a" and an empty name.
 */
#include "kernel/files/path_parts.h"

namespace kernel {

std::string folder_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace kernel
