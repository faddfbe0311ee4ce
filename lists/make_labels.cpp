// Labels from the rows of an address list: the mapped fields of each line joined, made
// Windows-1252, and cut to the 37 characters a line keeps.
#include <algorithm>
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

namespace {

// A row made into a label, or counted as left out.
void TakeRow(const std::vector<std::string>& row, const ColumnMapping& mapping, int room,
             std::vector<LabelRecord>* labels, ImportReport* report) {
    // What a row left out would have cut or mapped does not count.
    ImportReport counts;
    LabelRecord label;
    if (!MakeLabel(row, mapping, &label, &counts)) {
        ++report->rowsEmpty;
    } else if (int(labels->size()) >= room) {
        ++report->rowsFull;
    } else {
        labels->push_back(label);
        ++report->added;
        report->linesCut += counts.linesCut;
        report->charsMapped += counts.charsMapped;
        report->charsDropped += counts.charsDropped;
    }
}

}  // namespace

std::vector<LabelRecord> MakeLabels(const AddressList& list, const ColumnMapping& mapping, int room,
                                    ImportReport* report) {
    std::vector<LabelRecord> labels;
    for (size_t i = mapping.header ? 1 : 0; i < list.rows.size(); ++i) TakeRow(list.rows[i], mapping, room, &labels, report);
    // Rows without a first line left room among those kept: the rows past them are read
    // until the table is full. Those that then find it full are counted, never converted.
    size_t more = list.moreRows;
    AddressList next;
    for (size_t from = list.restAt; more > 0 && int(labels.size()) < room; from = next.restAt) {
        ReadMoreRows(list, from, size_t(room) - labels.size(), &next);
        if (next.rows.empty()) break;
        for (const std::vector<std::string>& row : next.rows) TakeRow(row, mapping, room, &labels, report);
        more -= std::min(more, next.rows.size());
    }
    report->rowsFull += int(more);
    return labels;
}
