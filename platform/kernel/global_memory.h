// What other layers need to know about the global heap beyond the API calls.
#pragma once

#include <cstddef>

namespace kernel {

// Blocks allocated and not yet freed, for leak checks.
size_t global_block_count();

// Bytes held by those blocks, as their owners asked for them.
size_t global_bytes_in_use();

}  // namespace kernel
