// Conversions between Windows-1252, the program's character set, and the encodings of the
// X desktop: UTF-8 and Latin-1 (ISO 8859-1, the X STRING type).
#pragma once

#include <string>
#include <string_view>

namespace display::x11 {

// The Unicode code point of a Windows-1252 byte. The five bytes Windows-1252 leaves
// unassigned map to the C1 controls of the same value, so that every byte survives a round trip.
char32_t code_point_from_cp1252(unsigned char byte);
// The Windows-1252 byte of a code point, or -1 when the character set has none.
int cp1252_from_code_point(char32_t code_point);

std::string utf8_from_cp1252(std::string_view text);
// Characters Windows-1252 lacks, and malformed UTF-8, become `replacement`.
std::string cp1252_from_utf8(std::string_view text, char replacement = '?');
std::u32string code_points_from_utf8(std::string_view text);  // malformed bytes give U+FFFD

std::string latin1_from_cp1252(std::string_view text, char replacement = '?');
std::string cp1252_from_latin1(std::string_view text, char replacement = '?');

}  // namespace display::x11
