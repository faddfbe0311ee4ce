// Windows-1252, the character set of the program's text, and every conversion of it: case
// mapping, letter classes and the order of texts; its Unicode table, UTF-8 and Latin-1 in both
// directions, and the closest Windows-1252 letter of a character it lacks. Glyph lookup,
// printing, the desktop's clipboard, titles and typed text, and file names all convert here.
//
// The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// C1 control characters of the same value (U+0081 ...), both ways, so that every byte survives
// a round trip through UTF-8. They have no glyph and print as nothing.
#pragma once

#include <string>
#include <string_view>

namespace kernel {

unsigned char upper_char(unsigned char c);
unsigned char lower_char(unsigned char c);
bool is_letter(unsigned char c);
// The C0 controls, DEL and the five undefined bytes (which stand for C1 controls).
bool is_control(unsigned char c);

// The Unicode character of a Windows-1252 byte.
char32_t unicode_from_cp1252(unsigned char byte);
// The Windows-1252 byte of a Unicode character, or -1 when the character set has none.
int cp1252_from_unicode(char32_t character);
// The byte of `character` itself where Windows-1252 has it, else that of its closest letter
// there: the letter without its accent or stroke (Ł gives L, ż gives z, ő gives o, ǻ gives å);
// -1 when there is none (Greek, Cyrillic, symbols, emoji).
int closest_cp1252(char32_t character);

// The order of two Windows-1252 texts as people sort words: letters with their base letter,
// accents next, then (unless `ignore_case`) small before capital letters; the rules are with
// the code. Negative, zero or positive; zero only for texts that are the same (but for case,
// with `ignore_case`).
int collate_cp1252(std::string_view a, std::string_view b, bool ignore_case);
// The same order worked out one level after the other over the whole texts, without the
// shortcut collate_cp1252 takes where the first letter that differs decides; collate_cp1252
// gives way to it where the shortcut cannot decide.
int collate_cp1252_by_levels(std::string_view a, std::string_view b, bool ignore_case);

// UTF-8 of Windows-1252 text; never fails.
std::string utf8_from_cp1252(std::string_view text);
// UTF-8 of Unicode characters; a surrogate or a value past U+10FFFF gives U+FFFD.
std::string utf8_from_unicode(std::u32string_view text);
// The characters of UTF-8 text; each byte of a malformed sequence (cut short, overlong, a
// surrogate, past U+10FFFF) gives U+FFFD.
std::u32string unicode_from_utf8(std::string_view text);

// Text converted into Windows-1252, with what did not convert.
struct Cp1252Text {
    std::string text;
    // The characters that have no Windows-1252 form, in order; U+FFFD for each malformed byte.
    std::u32string unconvertible;
    bool complete() const { return unconvertible.empty(); }
};
// Each character Windows-1252 lacks, and each malformed byte, becomes `replacement`.
Cp1252Text cp1252_from_utf8(std::string_view utf8, char replacement = '?');

// Text from outside the program (the clipboard, imported lists): each character Windows-1252
// lacks becomes its closest letter there (closest_cp1252); one with none is left out and
// listed in `unconvertible`, as is each malformed byte of UTF-8.
Cp1252Text cp1252_closest_from_unicode(std::u32string_view text);
Cp1252Text cp1252_closest_from_utf8(std::string_view utf8);

// Latin-1 (ISO 8859-1, the X STRING type) agrees with Windows-1252 on every byte but
// 0x80-0x9F, where Latin-1 has its C1 controls: those bytes become `replacement` either way.
std::string latin1_from_cp1252(std::string_view text, char replacement = '?');
std::string cp1252_from_latin1(std::string_view text, char replacement = '?');

}  // namespace kernel
