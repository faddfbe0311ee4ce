// The failure a label file fuzzer's input meets while it is read: a read the disk breaks off,
// a refused allocation or a file that will not open, for a quarter of the inputs, chosen from a
// hash of their bytes so that every input always runs the same way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "test_hooks/scheduled_failures.h"

namespace fuzz {

enum class Fault { None, Read, Allocate, Open };

struct LabelFileFault {
    Fault fault = Fault::None;
    int readsBefore = 0;  // the reads that go through before the one that fails
    uint64_t hash = 0;    // of the input's bytes, for whatever else the input chooses

    // Scheduled in the kernel, before the reader runs.
    void schedule() const {
        using kernel::faults::Operation;
        if (fault == Fault::Read) kernel::faults::fail(Operation::Read, readsBefore);
        if (fault == Fault::Allocate) kernel::faults::fail(Operation::Allocate);
        if (fault == Fault::Open) kernel::faults::fail(Operation::Open);
    }
    // Whether the reader met it, once it ran: a read scheduled past its last read never fails.
    bool met() const {
        return fault != Fault::None &&
               (fault != Fault::Read || kernel::faults::calls(kernel::faults::Operation::Read) > readsBefore);
    }
};

inline LabelFileFault label_file_fault(const uint8_t* data, size_t size) {
    LabelFileFault f;
    f.hash = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) f.hash = (f.hash ^ data[i]) * 1099511628211ull;
    switch (f.hash % 16) {
    case 0: case 1: f.fault = Fault::Read; f.readsBefore = int((f.hash >> 8) % 2); break;
    case 2: f.fault = Fault::Allocate; break;
    case 3: f.fault = Fault::Open; break;
    }
    return f;
}

}  // namespace fuzz
