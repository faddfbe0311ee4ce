// The program's text is Windows-1252 bytes; glyphs are looked up by Unicode.
#pragma once

#include <cstdint>

namespace gdi {

// The Unicode character of a Windows-1252 byte; 0 for the five bytes the code page leaves
// undefined.
char32_t unicode_from_1252(unsigned char byte);

}  // namespace gdi
