// The readers of the three kinds of address list, on text already made UTF-8.
#pragma once

#include "lists/address_list.h"

// Where a reader puts the rows it finds: the first `keep` into the list's rows, the rest only
// counted (their fields for the list's column count), so that a list of any length takes the
// memory of its kept rows and its text.
class RowCollector {
public:
    RowCollector(AddressList* list, size_t keep, bool stopAfterKept)
        : list_(list), keep_(keep), stop_(stopAfterKept) {}
    // Whether the next row is kept: a reader builds the fields of a kept row only.
    bool Keeping() const { return list_->rows.size() < keep_; }
    // A row that ends at `end` in the text; false when the reader is to stop.
    bool Take(std::vector<std::string>&& row, size_t end);
    bool Count(size_t fields, size_t end);

private:
    AddressList* list_;
    size_t keep_;
    bool stop_;
};

char FindCsvSeparator(std::string_view text);
// Whether the first rows split into fields the way a list's do: mostly the same count.
bool HasSensibleSplit(std::string_view text, char separator);
// Reads the rows of `text` from `from` on.
void ReadCsvRows(std::string_view text, size_t from, char separator, RowCollector* rows);

// Whether the text is a file of vCards (its first line, blanks aside, is BEGIN:VCARD).
bool IsVCardText(std::string_view text);
void ReadVCardRows(std::string_view text, size_t from, RowCollector* rows);

// Whether the text is LDIF (its first line, comments aside, a "dn:" or a "version:").
bool IsLdifText(std::string_view text);
void ReadLdifRows(std::string_view text, size_t from, RowCollector* rows);

// The columns a vCard or an LDIF entry is read into, in this order, with their names.
enum VCardColumn {
    VCARD_NAME,
    VCARD_ORGANISATION,
    VCARD_ADDRESS_1,  // the address as lines: the label the card carries, or made of its parts
    VCARD_ADDRESS_2,
    VCARD_ADDRESS_3,
    VCARD_STREET,
    VCARD_POSTAL_CODE,
    VCARD_TOWN,
    VCARD_REGION,
    VCARD_COUNTRY,
    VCARD_COLUMNS
};
std::vector<std::string> VCardColumnNames();

// A row of those columns from an address's parts, its lines made as a vCard's are.
std::vector<std::string> AddressPartsRow(const std::string& name, const std::string& organisation,
                                         const std::string& street, const std::string& postalCode,
                                         const std::string& town, const std::string& region,
                                         const std::string& country);
