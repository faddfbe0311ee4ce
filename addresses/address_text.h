// The few text operations addresses need, on the labels' Windows-1252.
#pragma once

#include <string>
#include <string_view>

// UTF-8 (of the address data) as Windows-1252, a character it lacks as its closest letter.
std::string TextFromUtf8(std::string_view utf8);
// In capitals, as the code page has them: "München" is "MÜNCHEN"; a ß stays.
std::string UpperText(std::string text);
// Letters alone, in lower case and without their accents, for comparing names: "U.S.A." is
// "usa", "Österreich" "osterreich", "Großbritannien" "grossbritannien".
std::string FoldedName(std::string_view text);
// Blanks at either end taken off.
std::string Trimmed(std::string_view text);
