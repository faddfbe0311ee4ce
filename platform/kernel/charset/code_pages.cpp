// MultiByteToWideChar and WideCharToMultiByte between UTF-16 and the two code pages the
// program meets: its own Windows-1252 and UTF-8.
#include <windows.h>

#include "kernel/charset/charset.h"

namespace {

bool is_cp1252(UINT codePage) { return codePage == CP_ACP || codePage == 1252; }

// A negative length means the text ends at its zero, which is counted and so converted too: "ab"
// with -1 gives 3, and the output comes out terminated. With an explicit length no terminator is
// added.
size_t input_length(LPCSTR text, int length) { return length < 0 ? size_t(lstrlen(text)) + 1 : size_t(length); }

size_t input_length(LPCWSTR wide, int length) {
    if (length >= 0) return size_t(length);
    size_t n = 0;
    while (wide[n]) ++n;
    return n + 1;
}

// The characters of UTF-16 units; an unpaired surrogate gives U+FFFD.
std::u32string unicode_from_utf16(LPCWSTR wide, size_t length) {
    std::u32string out;
    for (size_t i = 0; i < length; ++i) {
        char32_t unit = wide[i];
        // The bound is tested before wide[i + 1] is read, so a high surrogate in the last place
        // counts as unpaired.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < length && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            out += char32_t(0x10000 + ((unit - 0xD800) << 10) + (wide[i + 1] - 0xDC00));
            ++i;
        } else {
            out += (unit >= 0xD800 && unit < 0xE000) ? char32_t(0xFFFD) : unit;
        }
    }
    return out;
}

// Size 0 only asks how many units are needed and leaves `out` untouched. A buffer too small gets
// nothing at all and the result is 0, so a caller never sees half a conversion.
template <class Unit, class Text>
int deliver(const Text& converted, Unit* out, int size) {
    if (size == 0) return int(converted.size());
    if (converted.size() > size_t(size)) return 0;
    for (size_t i = 0; i < converted.size(); ++i) out[i] = Unit(converted[i]);
    return int(converted.size());
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int size) {
    if (!text || size < 0 || (!is_cp1252(codePage) && codePage != CP_UTF8)) return 0;
    std::string_view input(text, input_length(text, length));
    std::u32string characters;
    if (is_cp1252(codePage)) {
        for (char c : input) characters += kernel::unicode_from_cp1252((unsigned char)c);
    } else {
        // Decoding turns both a bad byte and a spelled-out EF BF BD into U+FFFD. Encoding again
        // tells them apart: only well-formed input comes back byte for byte.
        characters = kernel::unicode_from_utf8(input);
        // U+FFFD stands for a malformed byte, unless the text spelled it out itself.
        if ((flags & MB_ERR_INVALID_CHARS) && characters.find(0xFFFD) != std::u32string::npos &&
            kernel::utf8_from_unicode(characters) != input)
            return 0;
    }
    std::u16string units;
    for (char32_t c : characters) {
        // UTF-16 needs two units past U+FFFF: 0x1F600 less 0x10000 is 0xF600, whose upper bits
        // 0x3D give D83D and lower ten 0x200 give DE00.
        if (c >= 0x10000) {
            units += char16_t(0xD800 + ((c - 0x10000) >> 10));
            units += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += char16_t(c);
        }
    }
    return deliver(units, wide, size);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int length, LPSTR text, int size,
                        LPCSTR defaultChar, BOOL* usedDefault) {
    // Cleared before the arguments are checked, so the caller's flag is set even when the call
    // fails.
    if (usedDefault) *usedDefault = FALSE;
    if (!wide || size < 0 || (!is_cp1252(codePage) && codePage != CP_UTF8)) return 0;
    std::u32string characters = unicode_from_utf16(wide, input_length(wide, length));
    // UTF-8 can spell every character, so the default character plays no part and `usedDefault`
    // stays FALSE, even where an unpaired surrogate became U+FFFD.
    if (codePage == CP_UTF8) return deliver(kernel::utf8_from_unicode(characters), text, size);
    std::string converted;
    for (char32_t c : characters) {
        int byte = (flags & WC_NO_BEST_FIT_CHARS) ? kernel::cp1252_from_unicode(c) : kernel::closest_cp1252(c);
        if (byte < 0) {
            // Only the first byte of `defaultChar` counts.
            byte = (unsigned char)(defaultChar ? *defaultChar : '?');
            if (usedDefault) *usedDefault = TRUE;
        }
        converted += char(byte);
    }
    return deliver(converted, text, size);
}
