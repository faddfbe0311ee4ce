/*
 * Finds the letter or digit that selects a control or menu item, in one lower-case form for text
 * and keys alike.
 */
#include "mnemonic.h"

#include <cctype>

namespace user {

char mnemonic_of(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return char(std::tolower((unsigned char)text[i + 1]));
        // Steps over the second '&' too, so "A&&&B" gives 'b'.
        ++i;
    }
    return 0;
}

char mnemonic_of_key(WPARAM vk) {
    if (vk >= 'A' && vk <= 'Z') return char(vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return char(vk);
    return 0;
}

}  // namespace user
