// Keyboard focus, activation of top-level windows and mouse capture.
#pragma once

#include "window.h"

namespace user {

HWND focus_window();
HWND active_window();
HWND capture_window();

// Takes the focus away when it lies in `w` or below (the window is going or disabled).
void forget_focus_within(Window* w);
void release_capture_within(Window* w);

// Activates a top-level window: WM_NCACTIVATE and WM_ACTIVATE to it and to the one before.
// `fromDisplay` when the desktop gave it the keyboard already.
void activate(Window* top, bool fromDisplay);
// A top-level window that is disabled for a modal dialog hands activation to that dialog.
Window* enabled_popup_of(Window* top);

}  // namespace user
