// Failure hooks for tests: make one chosen call of a kernel operation fail, or cap the memory
// the global heap may hold. Linking them (quorvane_test_hooks) makes the failure points of
// kernel/faults.h follow what is scheduled here.
#pragma once

#include <cstddef>

#include "kernel/faults.h"

namespace kernel::faults {

// The call of `op` that comes after `after` further successful calls fails, once (what a
// failing call does: kernel/faults.h).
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

}  // namespace kernel::faults
