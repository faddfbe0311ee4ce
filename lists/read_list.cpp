// An address list from the bytes of its file: the character set, then vCard or CSV.
#include <algorithm>

#include "lists/list_readers.h"
#include "lists/list_text.h"

namespace {

// Text has no NUL bytes and hardly any other control characters; a picture or a program has
// plenty.
bool LooksLikeText(std::string_view utf8) {
    if (utf8.find('\0') != std::string_view::npos) return false;
    size_t controls = std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (unsigned char)c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f';
    });
    return controls * 100 <= utf8.size();
}

}  // namespace

ListReadResult ReadAddressList(std::string_view bytes, AddressList* list) {
    *list = AddressList();
    std::string text = Utf8FromListBytes(bytes);
    if (!LooksLikeText(text)) return LIST_NOT_TEXT;
    if (text.find_first_not_of(" \t\r\n\f") == std::string::npos) return LIST_EMPTY;
    ListReadResult result = IsVCardText(text) ? ReadVCardList(text, list) : ReadCsvList(text, list);
    for (const std::vector<std::string>& row : list->rows) list->columns = std::max(list->columns, int(row.size()));
    if (!list->columnNames.empty()) list->columns = int(list->columnNames.size());
    return result;
}
