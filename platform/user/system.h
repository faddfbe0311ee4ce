// Bringing up the user layer once a display is installed.
#pragma once

#include <windows.h>

namespace user {

// The instance handle of the program, as the process entry (or the robot) passes it.
inline HINSTANCE program_instance() { return HINSTANCE(WORD(0x0100)); }

// Reads the screen size and the lock keys from the installed display. (The entry point then
// registers the control classes, which sit above this layer.)
void initialize();

// Paints every window again, decoration and children included: what they show was drawn with
// fonts that have changed.
void repaint_all_windows();

}  // namespace user
