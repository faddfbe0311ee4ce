// Which Windows virtual key an X key is.
#pragma once

namespace display::x11 {

// The virtual key of a keysym, 0 when it has none. Letters of either case give 'A'-'Z'.
int virtual_key_from_keysym(unsigned long keysym);
// AltGr: the keysyms of the key that chooses a key's third and fourth symbols (its "level 3").
bool is_altgr(unsigned long keysym);
// The virtual key of the punctuation keys by where they sit on the keyboard (evdev key codes),
// for layouts whose keysyms there are letters of their own; 0 for other keys.
int virtual_key_from_key_position(unsigned keycode);

}  // namespace display::x11
