// An address list from the bytes of its file: the character set, then vCard, LDIF or CSV.
#include <algorithm>

#include "lists/list_readers.h"
#include "lists/list_text.h"

namespace {

// Text has no NUL bytes and hardly any other control characters; a picture or a program has
// plenty.
bool LooksLikeText(std::string_view utf8) {
    size_t controls = 0;
    for (char c : utf8) {
        unsigned char byte = (unsigned char)c;
        if (byte >= 0x20) continue;
        if (byte == 0) return false;
        if (c != '\t' && c != '\r' && c != '\n' && c != '\f') ++controls;
    }
    return controls * 100 <= utf8.size();
}

// Markup, JSON, a settings file or a calendar: text, but no list of addresses.
bool LooksLikeMarkup(std::string_view text) {
    size_t first = text.find_first_not_of(" \t\r\n\f");
    if (first == std::string_view::npos) return false;
    if (std::string_view("<{[").find(text[first]) != std::string_view::npos) return true;
    // A calendar's or another such file's block: BEGIN:VCALENDAR as the whole first line.
    size_t end = text.find_first_of("\r\n", first);
    std::string line(text.substr(first, end == std::string_view::npos ? std::string_view::npos : end - first));
    for (char& c : line) c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return line.size() > 6 && line.rfind("BEGIN:", 0) == 0 &&
           line.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ-", 6) == std::string::npos;
}

void ReadRows(const AddressList& list, size_t from, RowCollector* rows) {
    switch (list.kind) {
    case LIST_CSV: ReadCsvRows(list.text, from, list.separator, rows); break;
    case LIST_VCARD: ReadVCardRows(list.text, from, rows); break;
    case LIST_LDIF: ReadLdifRows(list.text, from, rows); break;
    }
}

}  // namespace

bool RowCollector::Take(std::vector<std::string>&& row, size_t end) {
    list_->columns = std::max(list_->columns, int(row.size()));
    list_->rows.push_back(std::move(row));
    list_->restAt = end;
    return !stop_ || Keeping();
}

bool RowCollector::Count(size_t fields, size_t) {
    list_->columns = std::max(list_->columns, int(fields));
    ++list_->moreRows;
    return !stop_;
}

ListReadResult ReadAddressList(std::string bytes, AddressList* list) {
    *list = AddressList();
    std::string_view start(bytes);
    if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
    // A list in UTF-8 is its own text; only another character set is converted.
    if (IsUtf8(start)) {
        bytes.erase(0, bytes.size() - start.size());
        list->text = std::move(bytes);
    } else {
        list->text = Utf8FromListBytes(bytes);
    }
    std::string_view text(list->text);
    if (!LooksLikeText(text)) return LIST_NOT_TEXT;
    if (text.find_first_not_of(" \t\r\n\f") == std::string::npos) return LIST_EMPTY;
    if (IsVCardText(text)) {
        list->kind = LIST_VCARD;
    } else if (IsLdifText(text)) {
        list->kind = LIST_LDIF;
    } else {
        list->separator = FindCsvSeparator(text);
        if (LooksLikeMarkup(text) || !HasSensibleSplit(text, list->separator)) return LIST_NOT_LIST;
    }
    if (list->kind != LIST_CSV) list->columnNames = VCardColumnNames();
    RowCollector rows(list, LIST_ROWS_KEPT, false);
    ReadRows(*list, 0, &rows);
    if (!list->columnNames.empty()) list->columns = int(list->columnNames.size());
    return list->rows.empty() ? LIST_EMPTY : LIST_READ;
}

void ReadMoreRows(const AddressList& list, size_t from, size_t keep, AddressList* more) {
    more->rows.clear();
    more->restAt = from;
    RowCollector rows(more, keep, true);
    ReadRows(list, from, &rows);
}
