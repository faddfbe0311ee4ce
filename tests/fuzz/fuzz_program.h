// The real program on the in-memory screen, for the fuzzers that drive it: started once for
// the whole run and closed at its end.
#pragma once

#include <functional>

#include "robot/robot.h"

namespace fuzz {

// Starts the program with an empty command line; `before` runs first, once the screen is up,
// to set what the program reads at its start. When the process ends, the main window is
// closed without a question, since what the inputs left in the table is nobody's to keep, so
// that the run ends at once.
robot::Robot& start_program(const std::function<void()>& before = {});

}  // namespace fuzz
