// The message queue: posted messages, input from the display, and waiting.
#pragma once

#include "window.h"

namespace user {

// Handles every event the display has ready; input is queued for GetMessage.
void pump_display_events();
// Blocks until the display has an event, then handles it; false when the display has gone.
bool wait_for_display_event();

// Asks the desktop where the top-level window of `hwnd` is now and moves it there, as the
// desktop's word that it moved would: a popup or a dialog placed by it goes where it shows.
void take_desktop_position(HWND hwnd);

// WM_QUIT with `exitCode` from now on, to every loop that asks: the program is ending.
void post_final_quit(int exitCode);

}  // namespace user
