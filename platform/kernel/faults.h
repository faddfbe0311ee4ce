// The failure points of the kernel's and the windowing layer's calls: each asks here whether
// this call is one a test has made fail. The shipped program answers "no failure" from the
// forms in faults.cpp; the tests link test_hooks/scheduled_failures.h, whose definitions take
// their place and fail the calls a test chose, so that every failure path of the program can
// be walked without a full disk or an exhausted machine.
#pragma once

#include <cstddef>

namespace kernel::faults {

enum class Operation {
    Allocate, Open, Create, Read, Write, Close, Rename, Delete,
    Lock,        // holding a file against other replacements: fails as if another held it,
                 // or with the error the test gave (ENOLCK: a file system without locks)
    Flush,       // a replacement's flush of a file or of its folder
    Attributes,  // a replacement giving the new file the old one's owner, group or mode
    Truncate,    // a replacement cutting a file it copied into to the copy's length
    LoadLibrary, // a library loaded when first needed: taken as not installed
    ClassRegistration,  // RegisterClass
    WindowCreation,     // CreateWindow and CreateWindowEx
};

// Counts one call of `op` and tells whether it is the one to fail. Allocate, Open, Create,
// Rename, Delete, Close, Lock, Flush, Attributes, LoadLibrary, ClassRegistration and
// WindowCreation then return their failure value; a failing Read or Write transfers only half
// the bytes asked and reports that short count, as a truncated file or a full disk would.
bool next_call_fails(Operation op);
// The same, with the POSIX error to fail with in `error` (0 when none was given).
bool next_call_fails(Operation op, int& error);
// GlobalAlloc and GlobalReAlloc fail when the live blocks would come to more than this many
// bytes; SIZE_MAX means no limit.
size_t allocation_limit();

}  // namespace kernel::faults
