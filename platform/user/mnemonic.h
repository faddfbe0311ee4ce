// The mnemonic of a control's or menu item's text: the character after a single '&'.
#pragma once

#include <windows.h>

#include <string>

namespace user {

// Lower case; 0 when the text has none ("&&" is a '&' shown, not a mark).
char mnemonic_of(const std::string& text);

// The mnemonic a key with Alt (or in an open menu) stands for: a letter, lower case, or a
// digit; 0 for any other key.
char mnemonic_of_key(WPARAM vk);

}  // namespace user
