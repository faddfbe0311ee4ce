// Windows-1252 against UTF-8, the encoding of the desktop and of file names.
#include "kernel/charset/charset.h"

namespace kernel {

namespace {

// The size of `c` picks one to four bytes: the lead byte holds the top bits and each byte after it
// six more. U+20AC takes three: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C, so E2 82 AC. Nothing is
// checked here, so callers must keep out surrogates and values past 0x10FFFF.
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

std::string utf8_from_cp1252(std::string_view text) {
    std::string out;
    // A lower bound only: bytes from 0x80 up can grow to two or three.
    out.reserve(text.size());
    for (char c : text) append_utf8(out, unicode_from_cp1252(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8_from_unicode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) append_utf8(out, (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF ? char32_t(0xFFFD) : c);
    return out;
}

std::u32string unicode_from_utf8(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length; 0 marks a byte that cannot begin a
        // sequence, such as a stray continuation byte.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // This also keeps text[i + k] below inside the text when the last sequence is cut short.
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
            i += size_t(length);
        } else {
            out += char32_t(0xFFFD);
            // Only one byte is passed over, so that a good character right after a broken sequence
            // survives: E2 82 41 gives U+FFFD twice and then A.
            ++i;
        }
    }
    return out;
}

Cp1252Text cp1252_from_utf8(std::string_view utf8, char replacement) {
    Cp1252Text result;
    result.text.reserve(utf8.size());
    for (char32_t c : unicode_from_utf8(utf8)) {
        int byte = cp1252_from_unicode(c);
        if (byte < 0) {
            // Kept in text order, repeats included, one for each replacement put into the text.
            result.unconvertible += c;
            result.text += replacement;
        } else {
            result.text += char(byte);
        }
    }
    return result;
}

}  // namespace kernel
