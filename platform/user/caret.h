// The caret lives outside the window's pixels: it is drawn only into what is presented, so
// painting never has to work around it.
#pragma once

#include <functional>

#include "window.h"

namespace user {

// Presents `dirty` of `top` with the caret inverted in, if it is shown there; `present` is
// called with the area to show (dirty grown by the caret's rectangle when they meet).
void with_caret_drawn(Window* top, const IRect& dirty, const std::function<void(const IRect&)>& present);

// After painting into a top-level window: the caret's pixels must be presented again.
void show_caret_after_painting(Window* top);

// Forgets the caret of a window that goes.
void caret_window_destroyed(HWND hwnd);

}  // namespace user
