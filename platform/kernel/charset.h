// Windows-1252, the character set of the program's text: case mapping and letter classes,
// shared by the string calls here and by the layers above (upper-case edit fields, mnemonics).
#pragma once

namespace kernel {

unsigned char upper_char(unsigned char c);
unsigned char lower_char(unsigned char c);
bool is_letter(unsigned char c);

}  // namespace kernel
