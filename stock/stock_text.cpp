// The words of the template files' messages: the files and their names are UTF-8, the program
// and its translations Windows-1252.
#include <windows.h>

#include <translate.h>

#include <string>

#include "stock/stock.h"

std::string ProgramText(const std::string& utf8) {
    if (utf8.empty()) return utf8;
    // The length is passed explicitly, so the count has no terminating null and the string is
    // sized exactly.
    int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    // A failed conversion still yields visible text, one question mark for each byte.
    if (units <= 0) return std::string(utf8.size(), '?');
    std::u16string wide(size_t(units), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), units);
    int bytes = WideCharToMultiByte(1252, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string text(size_t(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) WideCharToMultiByte(1252, 0, wide.data(), units, text.data(), bytes, nullptr, nullptr);
    return text;
}

std::string Said(const char* english, std::initializer_list<std::string> words) {
    std::string text = Translate(english);
    size_t from = 0;
    for (const std::string& word : words) {
        size_t at = text.find("%s", from);
        if (at == std::string::npos) break;
        text.replace(at, 2, word);
        // Searching resumes past the inserted word, so a "%s" within it stays as text: with "%s:
        // %s" and the words "a%s", "b" the result is "a%s: b".
        from = at + word.size();
    }
    return text;
}
