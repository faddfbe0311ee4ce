// Failure hooks for tests: make one chosen call of a kernel operation fail, or cap the memory
// the global heap may hold, so that every failure path of the program can be walked without a
// full disk or an exhausted machine.
#pragma once

#include <cstddef>

namespace kernel::faults {

enum class Operation {
    Allocate, Open, Create, Read, Write, Close, Rename, Delete,
    Lock,        // holding a file against other replacements: fails as if another held it,
                 // or with the error given to fail() (ENOLCK: a file system without locks)
    Flush,       // a replacement's flush of a file or of its folder
    Attributes,  // a replacement giving the new file the old one's owner, group or mode
    Truncate,    // a replacement cutting a file it copied into to the copy's length
    LoadLibrary, // a library loaded when first needed: taken as not installed
    ClassRegistration,  // RegisterClass
    WindowCreation,     // CreateWindow and CreateWindowEx
};

// The call of `op` that comes after `after` further successful calls fails, once. Allocate,
// Open, Create, Rename, Delete, Close, Lock, Flush, Attributes, LoadLibrary, ClassRegistration and WindowCreation return their
// failure value; a failing Read or Write
// transfers only half the bytes asked and reports that short count, as a truncated file or a
// full disk would.
void fail(Operation op, int after = 0);
// The same, failing with the POSIX error `error` where the operation reports one.
void fail_with(Operation op, int error, int after = 0);
// Given to fail_with(), ends the process at that call (status 137), as a kill at that moment
// would: what a crash leaves behind can then be looked at.
inline constexpr int killed_here = -9;

// GlobalAlloc and GlobalReAlloc fail when the live blocks would come to more than this many
// bytes; SIZE_MAX means no limit.
void set_allocation_limit(size_t totalBytes);

// Calls of `op` made so far, failed ones included, so a test can fail each point in turn.
int calls(Operation op);

// Forgets every scheduled failure, the limit and the counts.
void reset();

// For the kernel's calls: counts one call of `op` and tells whether it is the one to fail.
bool next_call_fails(Operation op);
// The same, with the error given to fail_with() in `error` (0 when none was).
bool next_call_fails(Operation op, int& error);
size_t allocation_limit();

}  // namespace kernel::faults
