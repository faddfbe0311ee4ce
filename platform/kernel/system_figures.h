// Figures that the system information calls report in place of the real ones, so that a test
// can show the program a given version, mode and amount of free memory and resources. Only
// the tests' hooks (test_hooks/given_figures.h) set them; the shipped program reports the real
// ones.
#pragma once

#include <windows.h>

namespace kernel {

struct SystemFigures {
    DWORD version = 0;     // as GetVersion returns it
    DWORD flags = 0;       // as GetWinFlags returns it
    DWORD free_below = 0;  // GetFreeSpace(GMEM_NOT_BANKED)
    DWORD free_above = 0;  // GetFreeSpace without it
    UINT free_resources = 0;  // GetFreeSystemResources, a percentage
};

// The figures set, or null: the real ones are reported.
const SystemFigures* system_figures_for_tests();

}  // namespace kernel
