// Where the screen reader's bus is to be found, from the session's environment alone: nothing
// is loaded or connected to decide it.
#pragma once

#include <string>

namespace accessibility {

// True when NO_AT_BRIDGE asks for no bridge (set, and not "0").
bool bridge_refused();
// The accessibility bus's own address (AT_SPI_BUS_ADDRESS), or empty.
std::string accessibility_bus_address();
// The session bus's address (DBUS_SESSION_BUS_ADDRESS, or the user's bus socket in
// XDG_RUNTIME_DIR), where org.a11y.Bus tells the accessibility bus's; empty for none.
std::string session_bus_address();

}  // namespace accessibility
