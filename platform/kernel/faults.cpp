// The shipped program's answers at the failure points: no call fails and the heap has no
// limit. They are weak, so that the tests' hooks (test_hooks/scheduled_failures.cpp), when a
// test links them, replace them at link time; the shipped program keeps no schedule.
#include "kernel/faults.h"

#include <cstdint>

namespace kernel::faults {

[[gnu::weak]] bool next_call_fails(Operation) { return false; }

[[gnu::weak]] bool next_call_fails(Operation, int& error) {
    error = 0;
    return false;
}

[[gnu::weak]] size_t allocation_limit() { return SIZE_MAX; }

}  // namespace kernel::faults
