// The error codes file calls report in OFSTRUCT.nErrCode, and the sentence FormatMessage gives
// for each, so that a message can say why a file could not be read or written.
#pragma once

#include <windows.h>

namespace kernel {

// The code for a POSIX error number.
UINT file_error_code(int error);

// The sentence for a code; a general one for a code that has none of its own.
const char* file_error_text(UINT code);

}  // namespace kernel
