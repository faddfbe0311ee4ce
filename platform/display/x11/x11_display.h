// The desktop's screen through Xlib: every surface a top-level X window, input through the
// X keyboard and pointer (typed text through the input method), the CLIPBOARD selection.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "display/display.h"

namespace display {

// Connects to the X server named by DISPLAY; null when no display can be opened.
// `afterFirstFrame` runs once, on the program's thread, when the first frame is on the screen
// and the program waits for input: the time for work that should not delay that frame.
std::unique_ptr<Display> open_x11_display(std::function<void()> afterFirstFrame = {});
// Why open_x11_display found no display, in words for the user: no DISPLAY on a Wayland
// desktop (no Xwayland), none at all, or a server that does not answer.
std::string why_no_x11_display();

}  // namespace display
