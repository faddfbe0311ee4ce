#include "kernel/charset/charset.h"

namespace kernel {

namespace {

// 0x80 to 0x9F, where Windows-1252 places typographic characters and a few letters in place
// of Latin-1's C1 controls. The five bytes it leaves undefined keep their controls.
constexpr char32_t high_row[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

// Besides a-z, Windows-1252 pairs the accented letters 0xE0-0xFE with 0xC0-0xDE (0xF7 and 0xD7
// are the division and multiplication signs) and the letters placed in 0x80-0x9F: š/Š, œ/Œ,
// ž/Ž, and ÿ whose capital Ÿ sits at 0x9F. ß and µ have no capital in this set.
unsigned char upper_char(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - ('a' - 'A');
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    switch (c) {
        case 0x9A: return 0x8A;
        case 0x9C: return 0x8C;
        case 0x9E: return 0x8E;
        case 0xFF: return 0x9F;
        default: return c;
    }
}

unsigned char lower_char(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + ('a' - 'A');
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    switch (c) {
        case 0x8A: return 0x9A;
        case 0x8C: return 0x9C;
        case 0x8E: return 0x9E;
        case 0x9F: return 0xFF;
        default: return c;
    }
}

// The letters that have a case, and those that have none: ƒ, ª, µ, º and ß.
bool is_letter(unsigned char c) {
    if (upper_char(c) != c || lower_char(c) != c) return true;
    return c == 0x83 || c == 0xAA || c == 0xB5 || c == 0xBA || c == 0xDF;
}

bool is_control(unsigned char c) {
    char32_t character = unicode_from_cp1252(c);
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

char32_t unicode_from_cp1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return high_row[byte - 0x80];
    return byte;
}

int cp1252_from_unicode(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return int(character);
    for (int i = 0; i < 32; ++i)
        if (high_row[i] == character) return 0x80 + i;
    return -1;
}

std::string latin1_from_cp1252(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        char32_t character = unicode_from_cp1252(static_cast<unsigned char>(c));
        out += character <= 0xFF ? char(character) : replacement;
    }
    return out;
}

std::string cp1252_from_latin1(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        int byte = cp1252_from_unicode(static_cast<unsigned char>(c));
        out += byte < 0 ? replacement : char(byte);
    }
    return out;
}

}  // namespace kernel
