// The mnemonic of a control's or menu item's text: the character after a single '&'.
#pragma once

#include <string>

namespace user {

// Lower case; 0 when the text has none ("&&" is a '&' shown, not a mark).
char mnemonic_of(const std::string& text);

}  // namespace user
