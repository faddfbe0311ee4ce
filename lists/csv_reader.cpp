// CSV as spreadsheets write it (RFC 4180: fields in double quotes may hold the separator, line
// breaks and doubled quotes), parsed by libcsv; the separator is found from the text itself.
#include <csv.h>

#include <algorithm>

#include "lists/list_readers.h"

namespace {

struct CsvRows {
    std::vector<std::vector<std::string>>* rows;
    std::vector<std::string> row;
    size_t limit;  // rows wanted; 0 for all
};

void AddField(void* field, size_t length, void* data) {
    CsvRows* csv = static_cast<CsvRows*>(data);
    csv->row.emplace_back(field ? static_cast<const char*>(field) : "", field ? length : 0);
}

void EndRow(int, void* data) {
    CsvRows* csv = static_cast<CsvRows*>(data);
    if (csv->limit && csv->rows->size() >= csv->limit) {
        csv->row.clear();
        return;
    }
    // A row of nothing but empty fields (";;;" under a table) carries no address. Unquoted
    // fields lost their blanks already; a quoted field of blanks is a line of blanks.
    bool blank = std::all_of(csv->row.begin(), csv->row.end(), [](const std::string& f) { return f.empty(); });
    if (!blank) csv->rows->push_back(std::move(csv->row));
    csv->row.clear();
}

// Blanks and tabs are trimmed around unquoted fields, but no tab when it is the separator.
int IsBlank(unsigned char c) { return c == ' '; }
int IsBlankOrTab(unsigned char c) { return c == ' ' || c == '\t'; }

BOOL ParseCsv(std::string_view text, char separator, size_t limit,
              std::vector<std::vector<std::string>>* rows) {
    csv_parser parser;
    if (csv_init(&parser, 0) != 0) return FALSE;
    csv_set_delim(&parser, (unsigned char)separator);
    csv_set_space_func(&parser, separator == '\t' ? IsBlank : IsBlankOrTab);
    CsvRows csv{rows, {}, limit};
    BOOL parsed = csv_parse(&parser, text.data(), text.size(), AddField, EndRow, &csv) == text.size();
    if (parsed) csv_fini(&parser, AddField, EndRow, &csv);
    csv_free(&parser);
    return parsed;
}

// How well a separator splits the first rows: rows of more than one field that agree with the
// first row's count make it likely; a separator that splits nothing scores 0.
long SeparatorScore(std::string_view text, char separator) {
    std::vector<std::vector<std::string>> rows;
    if (!ParseCsv(text, separator, 20, &rows) || rows.empty() || rows[0].size() < 2) return 0;
    long agreeing = std::count_if(rows.begin(), rows.end(),
                                  [&](const std::vector<std::string>& r) { return r.size() == rows[0].size(); });
    return agreeing * 1000 + long(rows[0].size());
}

}  // namespace

char FindCsvSeparator(std::string_view text) {
    char best = ',';
    long bestScore = 0;
    for (char separator : {',', ';', '\t'}) {
        long score = SeparatorScore(text.substr(0, 64 * 1024), separator);
        if (score > bestScore) {
            best = separator;
            bestScore = score;
        }
    }
    return best;
}

ListReadResult ReadCsvList(std::string_view text, AddressList* list) {
    list->separator = FindCsvSeparator(text);
    list->columnNames.clear();
    if (!ParseCsv(text, list->separator, 0, &list->rows)) return LIST_NO_MEMORY;
    if (list->rows.empty()) return LIST_EMPTY;
    return LIST_READ;
}
