// Bringing up the user layer once a display is installed.
#pragma once

namespace user {

// Reads the screen size and the lock keys from the installed display and registers the
// platform's control classes.
void initialize();

}  // namespace user
