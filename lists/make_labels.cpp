// Labels from the rows of an address list: the mapped fields of each line joined, made
// Windows-1252, and cut to the 37 characters a line keeps.
#include <cstring>

#include "lists/address_list.h"
#include "lists/list_text.h"

BOOL MakeLabel(const std::vector<std::string>& row, const ColumnMapping& mapping, LabelRecord* label,
               ImportReport* report) {
    std::memset(label, 0, sizeof *label);
    for (int line = 0; line < 4; ++line) {
        // Blanks a field was quoted with stay. A field of nothing but blanks adds nothing to
        // the others of its line, but is the line when it is all the line has.
        std::string joined, blanks;
        for (int column : mapping.line[line]) {
            if (column < 0 || column >= int(row.size())) continue;
            std::string field = LabelTextFromUtf8(row[size_t(column)], report);
            if (field.find_first_not_of(' ') == std::string::npos) {
                if (blanks.empty()) blanks = field;
                continue;
            }
            if (!joined.empty()) joined += ' ';
            joined += field;
        }
        if (joined.empty()) joined = blanks;
        if (joined.size() > 37) {
            ++report->linesCut;
            joined.resize(37);
        }
        std::memcpy(label->Line[line], joined.data(), joined.size());
    }
    return label->Line[0][0] != 0;
}

std::vector<LabelRecord> MakeLabels(const AddressList& list, const ColumnMapping& mapping, int room,
                                    ImportReport* report) {
    std::vector<LabelRecord> labels;
    for (size_t i = mapping.header ? 1 : 0; i < list.rows.size(); ++i) {
        // What a row left out would have cut or mapped does not count.
        ImportReport row;
        LabelRecord label;
        if (!MakeLabel(list.rows[i], mapping, &label, &row)) {
            ++report->rowsEmpty;
        } else if (int(labels.size()) >= room) {
            ++report->rowsFull;
        } else {
            labels.push_back(label);
            ++report->added;
            report->linesCut += row.linesCut;
            report->charsMapped += row.charsMapped;
            report->charsDropped += row.charsDropped;
        }
    }
    return labels;
}
