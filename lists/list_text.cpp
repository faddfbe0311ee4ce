// The conversions go straight from UTF-8 to the label's Windows-1252 and back, a byte at a time
// for the ASCII that most lists are made of; only a character outside Latin-1 asks the
// platform for its Windows-1252 form or its closest letter.
#include "lists/list_text.h"

#include <windows.h>

namespace {

// The character a UTF-8 sequence begins with at text[*at], and *at past it; -1, with *at past
// the first byte, for a byte that begins no well-formed sequence (cut short, overlong, a
// surrogate, past U+10FFFF).
long NextCharacter(std::string_view text, size_t* at) {
    unsigned char lead = (unsigned char)text[(*at)++];
    if (lead < 0x80) return lead;
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (!length || lead > 0xF4 || *at + size_t(length - 1) > text.size()) return -1;
    long c = lead & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i) {
        unsigned char next = (unsigned char)text[*at + size_t(i - 1)];
        if ((next & 0xC0) != 0x80) return -1;
        c = c << 6 | (next & 0x3F);
    }
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c < 0xE000))
        return -1;
    *at += size_t(length - 1);
    return c;
}

void AppendUtf8(std::string* text, long c) {
    if (c < 0x80) {
        *text += char(c);
    } else if (c < 0x800) {
        *text += char(0xC0 | c >> 6);
        *text += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *text += char(0xE0 | c >> 12);
        *text += char(0x80 | (c >> 6 & 0x3F));
        *text += char(0x80 | (c & 0x3F));
    } else {
        *text += char(0xF0 | c >> 18);
        *text += char(0x80 | (c >> 12 & 0x3F));
        *text += char(0x80 | (c >> 6 & 0x3F));
        *text += char(0x80 | (c & 0x3F));
    }
}

// The characters of Windows-1252's bytes 0x80-0x9F (the rest are Latin-1's own), from the
// platform's table.
const char16_t* HighTable() {
    static char16_t table[32];
    static bool made = false;
    if (!made) {
        for (int i = 0; i < 32; ++i) {
            char byte = char(0x80 + i);
            MultiByteToWideChar(1252, 0, &byte, 1, reinterpret_cast<LPWSTR>(&table[i]), 1);
        }
        made = true;
    }
    return table;
}

std::string Utf8FromUtf16(std::u16string_view wide) {
    if (wide.empty()) return {};
    std::string text(size_t(WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(), int(text.size()), nullptr, nullptr);
    return text;
}

// UTF-16 with its byte order mark, as a spreadsheet's "Unicode text" is written.
std::string Utf8FromUtf16Bytes(std::string_view bytes, bool bigEndian) {
    std::u16string wide;
    // An odd byte at the end is ignored. Big-endian 20 AC gives high 0x20 and low 0xAC, so U+20AC.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        unsigned char high = (unsigned char)bytes[bigEndian ? i : i + 1];
        unsigned char low = (unsigned char)bytes[bigEndian ? i + 1 : i];
        wide += char16_t(high << 8 | low);
    }
    return Utf8FromUtf16(wide);
}

// The Windows-1252 byte of a character outside Latin-1: its own, else its closest letter
// (counted as mapped); -1, counted as dropped, when there is neither.
int LabelChar(long c, ImportReport* report) {
    char16_t units[2];
    int count = 1;
    if (c >= 0x10000) {
        units[0] = char16_t(0xD800 + ((c - 0x10000) >> 10));
        units[1] = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        count = 2;
    } else {
        units[0] = char16_t(c);
    }
    char byte;
    BOOL missing = FALSE;
    WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, units, count, &byte, 1, nullptr, &missing);
    if (!missing) return (unsigned char)byte;
    WideCharToMultiByte(1252, 0, units, count, &byte, 1, nullptr, &missing);
    if (!missing) {
        ++report->charsMapped;
        return (unsigned char)byte;
    }
    ++report->charsDropped;
    return -1;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        // Runs of ASCII, the bulk of a list, eight bytes at a time.
        while (at + 8 <= text.size()) {
            unsigned long long word;
            __builtin_memcpy(&word, text.data() + at, 8);
            if (word & 0x8080808080808080ULL) break;
            at += 8;
        }
        if (at < text.size() && NextCharacter(text, &at) < 0) return false;
    }
    return true;
}

std::string Utf8FromLabelText(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (char byte : text) {
        unsigned char c = (unsigned char)byte;
        AppendUtf8(&utf8, c >= 0x80 && c < 0xA0 ? HighTable()[c - 0x80] : c);
    }
    return utf8;
}

std::string Utf8FromListBytes(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xFE") return Utf8FromUtf16Bytes(bytes.substr(2), false);
    if (bytes.substr(0, 2) == "\xFE\xFF") return Utf8FromUtf16Bytes(bytes.substr(2), true);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // Must precede the Windows-1252 fallback, which would turn each multi-byte character into
    // several wrong ones.
    if (IsUtf8(bytes)) return std::string(bytes);
    return Utf8FromLabelText(bytes);
}

std::string LabelTextFromUtf8(std::string_view text, ImportReport* report) {
    std::string label;
    label.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        long c = NextCharacter(text, &at);
        if (c == '\r' || c == '\n' || c == '\t') {
            label += ' ';
        } else if (c < 0) {
            ++report->charsDropped;
        } else if (c < 0x20 || c == 0x7F) {
            continue;
        } else if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            label += char(c);
        } else if (int byte = LabelChar(c, report); byte >= 0) {
            label += char(byte);
        }
    }
    return label;
}
