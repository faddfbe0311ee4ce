#include "lists/list_writers.h"

#include <csv.h>

#include <cstring>

#include "lists/list_text.h"

namespace {

std::string LineText(const LabelRecord& label, int line) {
    const char* text = label.Line[line];
    return Utf8FromLabelText(std::string_view(text, strnlen(text, sizeof label.Line[line])));
}

// A spreadsheet runs a cell that begins with one of these as a formula: the cell is written
// after an apostrophe, which keeps it text. One that begins with apostrophes and then one of
// them gets one more, so that the import of the export takes exactly one off.
bool RunsAsFormula(const std::string& field) {
    size_t first = field.find_first_not_of('\'');
    return first != std::string::npos && std::string_view("=+-@").find(field[first]) != std::string_view::npos;
}

std::string CsvField(std::string field) {
    if (RunsAsFormula(field)) field.insert(0, 1, '\'');
    bool quoted = field.find_first_of(",;\"\r\n\t") != std::string::npos ||
                  (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quoted) return field;
    std::string written(field.size() * 2 + 2, '\0');
    written.resize(csv_write(written.data(), written.size(), field.data(), field.size()));
    return written;
}

// Text values escape their backslashes, commas and semicolons.
std::string VCardText(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\' || c == ',' || c == ';') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// A quoted parameter value: a line break as "\n" (as the standard's own example writes it),
// double quotes and carets as RFC 6868 writes them.
std::string VCardParam(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '"') escaped += "^'";
        else if (c == '^') escaped += "^^";
        else if (c == '\\') escaped += "\\\\";
        else if (c == '\n') escaped += "\\n";
        else escaped += c;
    }
    return escaped;
}

// A content line folded after at most 75 bytes, never inside a character.
void AppendFolded(std::string* out, const std::string& line) {
    size_t start = 0;
    size_t width = 75;
    while (line.size() - start > width) {
        size_t cut = start + width;
        while (cut > start && ((unsigned char)line[cut] & 0xC0) == 0x80) --cut;
        *out += line.substr(start, cut - start);
        *out += "\r\n ";
        start = cut;
        width = 74;  // the blank that begins a continued line counts
    }
    *out += line.substr(start);
    *out += "\r\n";
}

}  // namespace

std::string CsvFromLabels(const LabelRecord* labels, int count) {
    std::string csv = "Line 1,Line 2,Line 3,Line 4\r\n";
    for (int i = 0; i < count; ++i) {
        for (int line = 0; line < 4; ++line) {
            if (line > 0) csv += ',';
            csv += CsvField(LineText(labels[i], line));
        }
        csv += "\r\n";
    }
    return csv;
}

std::string VCardsFromLabels(const LabelRecord* labels, int count) {
    std::string cards;
    for (int i = 0; i < count; ++i) {
        std::string name = LineText(labels[i], 0);
        std::string address[3];
        for (int line = 0; line < 3; ++line) address[line] = LineText(labels[i], line + 1);
        cards += "BEGIN:VCARD\r\nVERSION:4.0\r\n";
        AppendFolded(&cards, "FN:" + VCardText(name));
        if (!address[0].empty() || !address[1].empty() || !address[2].empty()) {
            // The whole label, the name first: a reader drops a first line that repeats the
            // name, so an address line equal to the name stays.
            std::string label = name + "\n" + address[0] + "\n" + address[1] + "\n" + address[2];
            AppendFolded(&cards, "ADR;LABEL=\"" + VCardParam(label) + "\":;;" + VCardText(address[0]) + ";" +
                                     VCardText(address[1]) + ";;;" + VCardText(address[2]));
        }
        cards += "END:VCARD\r\n";
    }
    return cards;
}
