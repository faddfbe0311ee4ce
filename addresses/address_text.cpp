/*
 * Text is handled as Windows-1252, one byte a character, and each function returns a new string
 * and keeps no state. UTF-8 is brought in by way of UTF-16, and both conversions call the system
 * twice, first for the length and then for the characters. Folding serves comparison only, since
 * it drops whatever is not a letter.
 */
#include "addresses/address_text.h"

#include <windows.h>

std::string TextFromUtf8(std::string_view utf8) {
    if (utf8.empty()) return {};
    std::u16string wide(size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0)), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), int(wide.size()));
    if (wide.empty()) return {};
    std::string text(size_t(WideCharToMultiByte(1252, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(1252, 0, wide.data(), int(wide.size()), text.data(), int(text.size()), nullptr, nullptr);
    return text;
}

std::string UpperText(std::string text) {
    if (!text.empty()) AnsiUpper(text.data());
    return text;
}

std::string FoldedName(std::string_view text) {
    // The base letters of Windows-1252's accented letters from 0xC0 to 0xFF ('*' for none).
    static const char bases[] = "aaaaaaaceeeeiiiidnooooo*ouuuuyts"
                                "aaaaaaaceeeeiiiidnooooo*ouuuuyty";
    std::string folded;
    for (unsigned char c : text) {
        if (c >= 'A' && c <= 'Z') folded += char(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z') folded += char(c);
        else if (c == 0xDF) folded += "ss";
        else if (c == 0xC6 || c == 0xE6) folded += "ae";
        else if (c == 0x8C || c == 0x9C) folded += "oe";
        else if (c == 0x8A || c == 0x9A) folded += 's';
        else if (c == 0x8E || c == 0x9E) folded += 'z';
        else if (c == 0x9F) folded += 'y';
        else if (c >= 0xC0 && bases[c - 0xC0] != '*') folded += bases[c - 0xC0];
    }
    return folded;
}

std::string Trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone ends here, so the length below always has a last character to count
    // from.
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}
