// The lstr* calls and the Windows-1252 case calls. A null string reads as an empty one, so a
// missing text never crashes a comparison or a copy.
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "kernel/charset/charset.h"

namespace {

const char* or_empty(LPCSTR s) { return s ? s : ""; }

// Like their originals, AnsiUpper and AnsiLower take a single character in place of a string
// when the high bits of the "pointer" are zero, and return the converted character the same way.
template <class Map>
LPSTR convert_in_place(LPSTR s, Map map) {
    uintptr_t value = reinterpret_cast<uintptr_t>(s);
    if (value >> 16 == 0) return reinterpret_cast<LPSTR>(uintptr_t(map(static_cast<unsigned char>(value))));
    for (char* c = s; *c; ++c) *c = char(map(static_cast<unsigned char>(*c)));
    return s;
}

}  // namespace

int lstrlen(LPCSTR s) { return s ? int(std::strlen(s)) : 0; }

LPSTR lstrcpy(LPSTR to, LPCSTR from) {
    if (!to) return nullptr;
    std::memmove(to, or_empty(from), std::strlen(or_empty(from)) + 1);
    return to;
}

LPSTR lstrcpyn(LPSTR to, LPCSTR from, int max) {
    if (!to || max <= 0) return to;
    size_t length = strnlen(or_empty(from), size_t(max - 1));
    std::memmove(to, or_empty(from), length);
    to[length] = '\0';
    return to;
}

LPSTR lstrcat(LPSTR to, LPCSTR from) {
    if (!to) return nullptr;
    std::memmove(to + std::strlen(to), or_empty(from), std::strlen(or_empty(from)) + 1);
    return to;
}

// Both compare as the old platform's did, by the language's order of words, not by byte value
// (kernel/charset_collation.cpp has the rules); lstrcmpi leaves case aside.
int lstrcmp(LPCSTR a, LPCSTR b) { return kernel::collate_cp1252(or_empty(a), or_empty(b), false); }

int lstrcmpi(LPCSTR a, LPCSTR b) { return kernel::collate_cp1252(or_empty(a), or_empty(b), true); }

LPSTR AnsiUpper(LPSTR s) { return convert_in_place(s, kernel::upper_char); }

LPSTR AnsiLower(LPSTR s) { return convert_in_place(s, kernel::lower_char); }

BOOL IsCharAlpha(char c) { return kernel::is_letter(static_cast<unsigned char>(c)); }

BOOL IsCharAlphaNumeric(char c) {
    return (c >= '0' && c <= '9') || kernel::is_letter(static_cast<unsigned char>(c));
}
