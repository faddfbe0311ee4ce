/*
 * Brings text of several encodings to UTF-8 and turns UTF-8 into the single bytes of a label, with
 * UTF-16 as the step between. List bytes are judged by their byte order mark, then by whether they
 * are valid UTF-8, and otherwise taken as Windows-1252. On the way to a label each character is
 * converted singly, so that every substitution or loss can be counted.
 */
#include "lists/list_text.h"

#include <windows.h>

namespace {

std::u16string Utf16FromText(UINT codePage, std::string_view text) {
    if (text.empty()) return {};
    // The first call only measures; empty text has returned already, since the call fails on a
    // length of 0.
    std::u16string wide(size_t(MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0)), u'\0');
    MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), wide.data(), int(wide.size()));
    return wide;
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

// The Windows-1252 byte of one character (one or two UTF-16 units): its own, else its closest
// letter (counted as mapped); -1, counted as dropped, when there is neither.
int LabelChar(const char16_t* units, int count, ImportReport* report) {
    char byte;
    BOOL missing = FALSE;
    // Without the flag a close letter would pass for an exact match and go uncounted.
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
    return text.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr, 0) > 0;
}

std::string Utf8FromLabelText(std::string_view text) { return Utf8FromUtf16(Utf16FromText(1252, text)); }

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
    std::u16string wide = Utf16FromText(CP_UTF8, text);
    std::string label;
    for (size_t i = 0; i < wide.size(); ++i) {
        char16_t c = wide[i];
        // Tested before the control characters below, which would drop these three. A CR LF pair
        // gives two blanks.
        if (c == u'\r' || c == u'\n' || c == u'\t') {
            label += ' ';
            continue;
        }
        if (c < 0x20 || c == 0x7F) continue;
        // A high surrogate takes the next unit with it, so the pair counts as one character; i
        // then skips the second unit.
        int count = (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size()) ? 2 : 1;
        int byte = LabelChar(&wide[i], count, report);
        i += size_t(count - 1);
        if (byte >= 0) label += char(byte);
    }
    return label;
}
