// Bringing up the user layer once a display is installed.
#pragma once

#include <windows.h>

namespace user {

// The instance handle of the program, as the process entry (or the robot) passes it.
inline HINSTANCE program_instance() { return HINSTANCE(WORD(0x0100)); }

// Reads the screen size and the lock keys from the installed display and registers the
// platform's control classes.
void initialize();

}  // namespace user
