#include "kernel/charset.h"

namespace kernel {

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

}  // namespace kernel
