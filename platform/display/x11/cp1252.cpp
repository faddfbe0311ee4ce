/*
 * Converts text between Windows-1252, UTF-8 and Latin-1. The UTF-8 conversions go through code
 * points: one table gives the characters of 0x80-0x9F in both directions, and a strict decoder
 * turns UTF-8 into code points. The Latin-1 conversions work on bytes directly. Input that cannot
 * be converted never stops a conversion; it yields a replacement character.
 */
#include "cp1252.h"

namespace display::x11 {

namespace {

// Windows-1252 0x80-0x9F; 0 marks the unassigned bytes.
constexpr char32_t high_controls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The lead byte tells the length and each following byte carries six bits: 0x20AC becomes E2 82
// AC. The code point is not checked here.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

char32_t code_point_from_cp1252(unsigned char byte) {
    // Byte 0x80 gives 0x20AC; 0x81 has a zero in the table and falls through to give 0x81.
    if (byte >= 0x80 && byte < 0xA0 && high_controls[byte - 0x80]) return high_controls[byte - 0x80];
    return byte;
}

int cp1252_from_code_point(char32_t code_point) {
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) return int(code_point);
    for (int i = 0; i < 32; ++i) {
        // An unassigned entry matches the control of its own value, the reverse of the function
        // above. Code point 0x81 gives byte 0x81, but 0x80 gives -1, since byte 0x80 stands for
        // 0x20AC.
        if (high_controls[i] ? high_controls[i] == code_point : code_point == char32_t(0x80 + i))
            return 0x80 + i;
    }
    return -1;
}

std::string utf8_from_cp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) append_utf8(out, code_point_from_cp1252(static_cast<unsigned char>(c)));
    return out;
}

std::u32string code_points_from_utf8(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The length comes from the lead's high bits; 0 marks a byte that cannot start a sequence,
        // such as a stray continuation byte.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // Checked before the loop, which would otherwise read past the end of a sequence cut
        // short.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are malformed too.
        constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is refused.
        if (valid && (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
        if (valid) {
            out += c;
            i += length;
        } else {
            out += char32_t(0xFFFD);
            // Skips only the bad lead, so a good character after it survives: E2 41 gives U+FFFD
            // and then 'A'.
            ++i;
        }
    }
    return out;
}

std::string cp1252_from_utf8(std::string_view text, char replacement) {
    std::string out;
    for (char32_t c : code_points_from_utf8(text)) {
        // U+FFFD has no Windows-1252 byte, so malformed input takes the same path as characters
        // the set lacks: one replacement for each byte the decoder rejected.
        int byte = cp1252_from_code_point(c);
        out += byte < 0 ? replacement : char(byte);
    }
    return out;
}

namespace {

// The two character sets agree on every byte but 0x80-0x9F: Latin-1's C1 controls are
// Windows-1252's typographic characters, not the same text either way.
std::string with_c1_replaced(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        // The result is as long as the input: 0xE9 stays as it is, while 0x80 becomes the
        // replacement.
        out += byte >= 0x80 && byte < 0xA0 ? replacement : c;
    }
    return out;
}

}  // namespace

// Both directions can share one function because the bytes that differ are the same range in each
// set.
std::string latin1_from_cp1252(std::string_view text, char replacement) { return with_c1_replaced(text, replacement); }

std::string cp1252_from_latin1(std::string_view text, char replacement) { return with_c1_replaced(text, replacement); }

}  // namespace display::x11
