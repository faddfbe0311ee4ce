// The desktop's screen through Xlib: every surface a top-level X window, input through the
// X keyboard and pointer (typed text through the input method), the CLIPBOARD selection.
#pragma once

#include <memory>

#include "display/display.h"

namespace display {

// Connects to the X server named by DISPLAY; null when no display can be opened.
std::unique_ptr<Display> open_x11_display();

}  // namespace display
