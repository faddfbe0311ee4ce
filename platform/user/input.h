// Input events from the display become messages for the window they are meant for.
#pragma once

#include "display/display.h"
#include "window.h"

namespace user {

// The flags of a key message's lParam above its repeat count.
inline constexpr DWORD key_alt_down = DWORD(1) << 29;  // Alt is held: the context code
inline constexpr DWORD key_was_down = DWORD(1) << 30;  // the key was down before: a repeat, or a key going up
inline constexpr DWORD key_going_up = DWORD(1) << 31;

// Turns an input event into a message: keys to the focus window, the mouse to the window
// under the pointer (or the capture). False when the event reaches no window (a disabled
// window was clicked, say). `character` is what a key-down types, for TranslateMessage.
bool message_from_event(const display::Event& event, MSG& msg, int& character);

// The keyboard state as the program starts, the lock keys' toggles and the keys held, is taken
// from the display the first time a key's state is asked or before the display's first event.
void take_start_keyboard_state_later();
void take_start_keyboard_state();

// Where the pointer was at the last input, in screen coordinates.
POINT last_pointer_position();

// Whether the key message last taken from the queue is Alt going up with nothing pressed since
// it went down: neither another key nor Ctrl, nor AltGr (which counts as Ctrl and Alt).
bool alt_released_alone();
// The Alt key now down has done its work (it closed a menu): its release is no menu key.
void alt_press_taken();

}  // namespace user
