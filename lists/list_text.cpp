#include "lists/list_text.h"

#include "gdi/codepage.h"

namespace {

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int ExactLabelChar(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return int(codePoint);
    for (int byte = 0x80; byte < 0xA0; ++byte)
        if (gdi::unicode_from_1252((unsigned char)byte) == codePoint && codePoint) return byte;
    return -1;
}

}  // namespace

long NextCodePoint(std::string_view text, size_t* at) {
    unsigned char first = (unsigned char)text[*at];
    int length = first < 0x80 ? 1 : (first >> 5) == 6 ? 2 : (first >> 4) == 14 ? 3 : (first >> 3) == 30 ? 4 : 0;
    if (length == 0 || *at + length > text.size()) {
        ++*at;
        return -1;
    }
    long code = length == 1 ? first : first & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = (unsigned char)text[*at + i];
        if ((next >> 6) != 2) {
            ++*at;
            return -1;
        }
        code = (code << 6) | (next & 0x3F);
    }
    static const long smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++*at;
        return -1;
    }
    *at += length;
    return code;
}

bool IsUtf8(std::string_view text) {
    size_t at = 0;
    while (at < text.size())
        if (NextCodePoint(text, &at) < 0) return false;
    return true;
}

void AppendUtf8(std::string* text, char32_t c) {
    if (c < 0x80) {
        *text += char(c);
    } else if (c < 0x800) {
        *text += char(0xC0 | (c >> 6));
        *text += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *text += char(0xE0 | (c >> 12));
        *text += char(0x80 | ((c >> 6) & 0x3F));
        *text += char(0x80 | (c & 0x3F));
    } else {
        *text += char(0xF0 | (c >> 18));
        *text += char(0x80 | ((c >> 12) & 0x3F));
        *text += char(0x80 | ((c >> 6) & 0x3F));
        *text += char(0x80 | (c & 0x3F));
    }
}

std::string Utf8FromLabelText(std::string_view text) {
    std::string utf8;
    for (unsigned char byte : text) {
        char32_t c = gdi::unicode_from_1252(byte);
        // The five bytes the code page leaves out keep their value, as the label file does.
        AppendUtf8(&utf8, c ? c : byte);
    }
    return utf8;
}

// UTF-16 with its byte order mark, as a spreadsheet's "Unicode text" is written.
static std::string Utf8FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string utf8;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t unit = bigEndian ? ((unsigned char)bytes[i] << 8 | (unsigned char)bytes[i + 1])
                                  : ((unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i]);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            char32_t low = bigEndian ? ((unsigned char)bytes[i + 2] << 8 | (unsigned char)bytes[i + 3])
                                     : ((unsigned char)bytes[i + 3] << 8 | (unsigned char)bytes[i + 2]);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (unit >= 0xD800 && unit < 0xE000) unit = 0xFFFD;
        AppendUtf8(&utf8, unit);
    }
    return utf8;
}

std::string Utf8FromListBytes(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xFE") return Utf8FromUtf16(bytes.substr(2), false);
    if (bytes.substr(0, 2) == "\xFE\xFF") return Utf8FromUtf16(bytes.substr(2), true);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (IsUtf8(bytes)) return std::string(bytes);
    return Utf8FromLabelText(bytes);
}

std::string LabelTextFromUtf8(std::string_view text, ImportReport* report) {
    std::string label;
    size_t at = 0;
    while (at < text.size()) {
        long c = NextCodePoint(text, &at);
        if (c == '\r' || c == '\n' || c == '\t') {
            label += ' ';
            continue;
        }
        if (c >= 0 && (c < 0x20 || c == 0x7F)) continue;
        int byte = c < 0 ? -1 : ExactLabelChar(char32_t(c));
        if (byte >= 0) {
            label += char(byte);
            continue;
        }
        ++report->charsDropped;
    }
    return label;
}
