// The schedule of failures a test sets, and the failure points answering from it in place of
// the shipped program's (kernel/faults.cpp).
#include "test_hooks/scheduled_failures.h"

#include <array>
#include <cstdint>
#include <mutex>

#include <unistd.h>

namespace kernel::faults {
namespace {

// Relies on WindowCreation being the last enumerator: an operation placed after it would index
// past the end of the schedules.
constexpr size_t operation_count = size_t(Operation::WindowCreation) + 1;

struct Schedule {
    int calls = 0;
    int successes_left = -1;  // -1: no failure scheduled
    int error = 0;
};

struct State {
    std::mutex mutex;
    std::array<Schedule, operation_count> schedules{};
    size_t allocation_limit = SIZE_MAX;
};

State& state() {
    static State instance;
    return instance;
}

}  // namespace

void fail(Operation op, int after) { fail_with(op, 0, after); }

void fail_with(Operation op, int error, int after) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // A negative `after` is stored as 0, since -1 would read as nothing scheduled. The count of
    // calls is left alone, so `after` runs from now, and an earlier schedule is replaced.
    s.schedules[size_t(op)].successes_left = after < 0 ? 0 : after;
    s.schedules[size_t(op)].error = error;
}

void set_allocation_limit(size_t totalBytes) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.allocation_limit = totalBytes;
}

int calls(Operation op) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.schedules[size_t(op)].calls;
}

void reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.schedules.fill(Schedule{});
    s.allocation_limit = SIZE_MAX;
}

bool next_call_fails(Operation op) {
    int error;
    return next_call_fails(op, error);
}

bool next_call_fails(Operation op, int& error) {
    error = 0;
    State& s = state();
    std::lock_guard lock(s.mutex);
    Schedule& schedule = s.schedules[size_t(op)];
    ++schedule.calls;
    if (schedule.successes_left < 0) return false;
    // After fail(op, 2) two calls pass, taking this from 2 to 0, and the third one fails.
    if (schedule.successes_left > 0) {
        --schedule.successes_left;
        return false;
    }
    // Unscheduled before reporting, so that the calls that follow succeed again.
    schedule.successes_left = -1;
    error = schedule.error;
    // Leaves without running destructors or exit handlers or flushing stdio buffers, so nothing is
    // tidied up on the way out.
    if (error == killed_here) _exit(137);
    return true;
}

size_t allocation_limit() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.allocation_limit;
}

}  // namespace kernel::faults
