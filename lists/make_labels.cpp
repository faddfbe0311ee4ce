// Labels from the rows of an address list: an address laid out by its country's format, or
// the mapped fields of each line joined; made Windows-1252 and cut to the 37 characters a line
// keeps.
#include <translate.h>

#include <algorithm>
#include <cstring>

#include "lists/address_list.h"
#include "lists/list_text.h"

namespace {

// The notes an import report names; the rest are counted.
const size_t NotesShown = 4;

// The fields of `columns` joined with a blank, as label text. Blanks a field was quoted with
// stay: a field of nothing but blanks adds nothing to the others, but is the text when it is
// all there is.
std::string JoinedFields(const std::vector<std::string>& row, const std::vector<int>& columns, ImportReport* report) {
    std::string joined, blanks;
    for (int column : columns) {
        if (column < 0 || column >= int(row.size())) continue;
        std::string field = LabelTextFromUtf8(row[size_t(column)], report);
        if (field.find_first_not_of(' ') == std::string::npos) {
            if (blanks.empty()) blanks = field;
            continue;
        }
        if (!joined.empty()) joined += ' ';
        joined += field;
    }
    return joined.empty() ? blanks : joined;
}

// Whether any of the columns holds more than blanks (or, with `blanks`, anything at all).
bool AnyFilled(const std::vector<std::string>& row, const std::vector<int>& columns, bool blanks = false) {
    for (int column : columns)
        if (column >= 0 && column < int(row.size()) &&
            row[size_t(column)].find_first_not_of(blanks ? "" : " \t") != std::string::npos)
            return true;
    return false;
}

// The parts of the row's address: the name and the organisation each from the first set
// that has it, the rest from the first set that has any of it.
AddressFields RowAddress(const std::vector<std::string>& row, const ColumnMapping& mapping, ImportReport* report) {
    const PartColumns* name = nullptr;
    const PartColumns* organisation = nullptr;
    const PartColumns* address = nullptr;
    for (const PartColumns& set : mapping.addresses) {
        if (!name && AnyFilled(row, set.part[ADDRESS_NAME], true)) name = &set;
        if (!organisation && AnyFilled(row, set.part[ADDRESS_ORGANISATION], true)) organisation = &set;
        for (int p = ADDRESS_STREET; !address && p < ADDRESS_PARTS; ++p)
            if (AnyFilled(row, set.part[p])) address = &set;
    }
    AddressFields fields;
    if (name) fields.part[ADDRESS_NAME] = JoinedFields(row, name->part[ADDRESS_NAME], report);
    if (organisation) fields.part[ADDRESS_ORGANISATION] = JoinedFields(row, organisation->part[ADDRESS_ORGANISATION], report);
    for (int p = ADDRESS_STREET; address && p < ADDRESS_PARTS; ++p)
        fields.part[p] = JoinedFields(row, address->part[p], report);
    return fields;
}

void Note(ImportReport* report, const std::string& name, const std::string& what) {
    if (report->notes.size() < NotesShown) report->notes.push_back((name.empty() ? "" : name + ": ") + what);
}

// A part as a note shows it: a long one cut.
std::string Shown(const std::string& text) { return text.size() > 20 ? text.substr(0, 17) + "..." : text; }

std::vector<std::string> AddressLines(const std::vector<std::string>& row, const ColumnMapping& mapping,
                                      ImportReport* report) {
    if (mapping.ownLabel >= 0 && AnyFilled(row, {mapping.ownLabel, mapping.ownLabel + 1, mapping.ownLabel + 2}, true)) {
        // The name (blanks as the card has them), then the card's own lines: only what shows
        // counts in the report.
        std::vector<std::string> lines(1);
        for (const PartColumns& set : mapping.addresses)
            if (AnyFilled(row, set.part[ADDRESS_NAME], true)) {
                lines[0] = JoinedFields(row, set.part[ADDRESS_NAME], report);
                break;
            }
        for (int line = 0; line < 3; ++line) lines.push_back(JoinedFields(row, {mapping.ownLabel + line}, report));
        return lines;
    }
    AddressFields fields = RowAddress(row, mapping, report);
    // A label's first line names it: an address without a name or an organisation is none.
    if (fields.part[ADDRESS_NAME].empty() && fields.part[ADDRESS_ORGANISATION].empty()) return {};
    FormattedAddress address = FormatAddress(fields, mapping.home);
    const std::string& name = fields.part[ADDRESS_NAME];
    if (address.folded) ++report->folded;
    if (address.organisationDropped) ++report->organisationsLeftOut;
    char note[160];
    if (address.postcodeMisfit) {
        ++report->postcodeMisfits;
        wsprintf(note, _("%s is no %s postcode"), Shown(fields.part[ADDRESS_POSTCODE]).c_str(), address.country.c_str());
        Note(report, name, note);
    }
    if (address.countryUnknown) {
        ++report->countriesUnknown;
        wsprintf(note, _("no country is known as %s"), Shown(fields.part[ADDRESS_COUNTRY]).c_str());
        Note(report, name, note);
    }
    return address.lines;
}

}  // namespace

BOOL MakeLabel(const std::vector<std::string>& row, const ColumnMapping& mapping, LabelRecord* label,
               ImportReport* report) {
    std::memset(label, 0, sizeof *label);
    std::vector<std::string> lines;
    if (mapping.byCountry) {
        lines = AddressLines(row, mapping, report);
    } else {
        for (int line = 0; line < 4; ++line) lines.push_back(JoinedFields(row, mapping.line[line], report));
    }
    for (size_t line = 0; line < 4 && line < lines.size(); ++line) {
        std::string& text = lines[line];
        if (text.size() > 37) {
            ++report->linesCut;
            text.resize(37);
        }
        std::memcpy(label->Line[line], text.data(), text.size());
    }
    return label->Line[0][0] != 0;
}

namespace {

// A row made into a label, or counted as left out.
void TakeRow(const std::vector<std::string>& row, const ColumnMapping& mapping, int room,
             std::vector<LabelRecord>* labels, ImportReport* report) {
    // What a row left out would have cut, mapped, folded or found wrong does not count.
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
        report->folded += counts.folded;
        report->organisationsLeftOut += counts.organisationsLeftOut;
        report->postcodeMisfits += counts.postcodeMisfits;
        report->countriesUnknown += counts.countriesUnknown;
        for (const std::string& note : counts.notes)
            if (report->notes.size() < NotesShown) report->notes.push_back(note);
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
    // What of the address data could not be read, of the countries' files the rows needed.
    if (mapping.byCountry) report->dataMessage = AddressDataMessage();
    return labels;
}
