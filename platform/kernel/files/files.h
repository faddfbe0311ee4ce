// What other layers need to know about the kernel's files beyond the API calls.
#pragma once

#include <cstddef>

namespace kernel {

// Files opened through OpenFile, _lopen or _lcreat and not yet closed, for leak checks.
size_t open_file_count();

}  // namespace kernel
