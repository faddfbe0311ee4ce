// CSV as spreadsheets write it (RFC 4180: fields in double quotes may hold the separator, line
// breaks and doubled quotes), parsed by libcsv; the separator is found from the text itself.
// The text goes to the parser a line at a time, so that the reader knows where each row ends
// and can stop after the rows it keeps.
#include <csv.h>

#include <algorithm>
#include <map>

#include "lists/list_readers.h"

namespace {

// The header row the program's own export begins with.
const char szOwnHeader[] = "Line 1,Line 2,Line 3,Line 4";

struct CsvRows {
    RowCollector* collector;
    std::vector<std::string> row;
    size_t fields = 0;       // of a row only counted
    bool filled = false;     // whether any field of the row holds anything
    size_t end = 0;          // where the line being parsed ends
    bool stop = false;
    bool ownExport = false;  // the program's own export, whose formula guards come off
};

// A cell the export guarded against being run as a formula, with its apostrophe taken off.
void Unguard(std::string* field) {
    size_t quotes = field->find_first_not_of('\'');
    if (quotes > 0 && quotes != std::string::npos && std::string_view("=+-@").find((*field)[quotes]) != std::string_view::npos)
        field->erase(0, 1);
}

void AddField(void* field, size_t length, void* data) {
    CsvRows* csv = static_cast<CsvRows*>(data);
    if (!field) length = 0;
    csv->filled = csv->filled || length > 0;
    if (!csv->collector->Keeping()) {
        ++csv->fields;
        return;
    }
    csv->row.emplace_back(static_cast<const char*>(field), length);
    if (csv->ownExport) Unguard(&csv->row.back());
}

void EndRow(int, void* data) {
    CsvRows* csv = static_cast<CsvRows*>(data);
    // A row of nothing but empty fields (";;;" under a table) carries no address. Unquoted
    // fields lost their blanks already; a quoted field of blanks is a line of blanks.
    if (csv->filled) {
        bool more = csv->collector->Keeping() ? csv->collector->Take(std::move(csv->row), csv->end)
                                              : csv->collector->Count(csv->fields, csv->end);
        csv->stop = csv->stop || !more;
    }
    csv->row.clear();
    csv->fields = 0;
    csv->filled = false;
}

// Blanks and tabs are trimmed around unquoted fields, but no tab when it is the separator.
int IsBlank(unsigned char c) { return c == ' '; }
int IsBlankOrTab(unsigned char c) { return c == ' ' || c == '\t'; }

bool IsOwnExport(std::string_view text) {
    size_t length = sizeof szOwnHeader - 1;
    return text.substr(0, length) == szOwnHeader && length < text.size() &&
           (text[length] == '\r' || text[length] == '\n');
}

// The first rows, for the separator's and the split's judgement.
std::vector<std::vector<std::string>> FirstRows(std::string_view text, char separator) {
    AddressList sample;
    RowCollector rows(&sample, 20, true);
    ReadCsvRows(text.substr(0, 64 * 1024), 0, separator, &rows);
    return sample.rows;
}

// How well a separator splits the first rows: rows of more than one field that agree with the
// first row's count make it likely; a separator that splits nothing scores 0.
long SeparatorScore(std::string_view text, char separator) {
    std::vector<std::vector<std::string>> rows = FirstRows(text, separator);
    if (rows.empty() || rows[0].size() < 2) return 0;
    long agreeing = std::count_if(rows.begin(), rows.end(),
                                  [&](const std::vector<std::string>& r) { return r.size() == rows[0].size(); });
    return agreeing * 1000 + long(rows[0].size());
}

}  // namespace

char FindCsvSeparator(std::string_view text) {
    char best = ',';
    long bestScore = 0;
    for (char separator : {',', ';', '\t'}) {
        long score = SeparatorScore(text, separator);
        if (score > bestScore) {
            best = separator;
            bestScore = score;
        }
    }
    return best;
}

// The words of a field: runs of letters between blanks.
size_t Words(const std::string& field) {
    size_t words = 0;
    for (size_t i = 0; i < field.size(); ++i)
        if (field[i] != ' ' && (i == 0 || field[i - 1] == ' ')) ++words;
    return words;
}

// A list's rows mostly have one count of fields, and its fields are short: the lines of a
// label, a postal code, a name. Prose splits into rows of every count of fields, or into
// fields longer than a label's lines, of more words than an address has.
bool HasSensibleSplit(std::string_view text, char separator) {
    // Our own export is a list whatever its labels say.
    if (IsOwnExport(text)) return true;
    std::vector<std::vector<std::string>> rows = FirstRows(text, separator);
    if (rows.size() < 2) return true;
    std::map<size_t, size_t> counts;
    std::vector<size_t> longest, wordiest;
    for (const std::vector<std::string>& row : rows) {
        ++counts[row.size()];
        size_t length = 0, words = 0;
        for (const std::string& field : row) {
            // In characters: a line of Greek or Cyrillic letters takes two bytes each.
            length = std::max(length, size_t(std::count_if(field.begin(), field.end(),
                                                           [](char c) { return ((unsigned char)c & 0xC0) != 0x80; })));
            words = std::max(words, Words(field));
        }
        longest.push_back(length);
        wordiest.push_back(words);
    }
    size_t common = 0;
    for (const auto& [fields, count] : counts) common = std::max(common, count);
    size_t middle = rows.size() / 2;
    std::nth_element(longest.begin(), longest.begin() + middle, longest.end());
    std::nth_element(wordiest.begin(), wordiest.begin() + middle, wordiest.end());
    return common * 2 >= rows.size() && longest[middle] <= 60 && wordiest[middle] <= 8;
}

void ReadCsvRows(std::string_view text, size_t from, char separator, RowCollector* rows) {
    csv_parser parser;
    if (csv_init(&parser, 0) != 0) return;
    csv_set_delim(&parser, (unsigned char)separator);
    csv_set_space_func(&parser, separator == '\t' ? IsBlank : IsBlankOrTab);
    CsvRows csv{rows, {}, 0, false, 0, false, IsOwnExport(text)};
    for (size_t start = from; start < text.size() && !csv.stop;) {
        // Where a row ends matters for the rows kept; the rest go to the parser at once.
        size_t end = rows->Keeping() ? text.find_first_of("\r\n", start) : std::string_view::npos;
        end = end == std::string_view::npos ? text.size() : end + 1;
        if (end < text.size() && text[end - 1] == '\r' && text[end] == '\n') ++end;
        csv.end = end;
        if (csv_parse(&parser, text.data() + start, end - start, AddField, EndRow, &csv) != end - start) break;
        start = end;
    }
    if (!csv.stop) csv_fini(&parser, AddField, EndRow, &csv);
    csv_free(&parser);
}
