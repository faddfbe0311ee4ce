// The system figures a test shows the program (kernel/system_figures.h): linking them
// (quorvane_test_hooks) makes the system information calls report what is set here.
#pragma once

#include "kernel/system_figures.h"

namespace kernel {

void set_system_figures_for_tests(const SystemFigures& figures);

}  // namespace kernel
