// The system menu of a window: Restore, Minimize and Close, made when first asked for.
#pragma once

#include "user/window.h"

namespace user {

// The window's system menu (made now if it has none yet); 0 without WS_SYSMENU.
HMENU system_menu_of(HWND hwnd);
// Grays what does not apply to the window as it is now (Restore when it is not minimized,
// Minimize without a minimize box or when minimized).
void update_system_menu_states(HWND hwnd);
// Frees the system menu of a window that goes.
void forget_system_menu(HWND hwnd);

}  // namespace user
