// An address list as another program wrote it (a CSV file of a spreadsheet, or the vCards of a
// contacts program), read into rows of UTF-8 fields, and the labels made from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "labels/labels.h"

enum ListKind { LIST_CSV, LIST_VCARD, LIST_LDIF };

// Rows a list keeps read: a table's worth and a header. The rows past them are counted and
// read again from the text only when an import finds too few labels among those kept.
#define LIST_ROWS_KEPT (MAX_RECORDS + 1)

struct AddressList {
    // The first rows of the file (LIST_ROWS_KEPT at most), the header row (when the file has
    // one) first. A vCard or an LDIF entry becomes one row with the fields named in
    // `columnNames`.
    std::vector<std::vector<std::string>> rows;
    // The names of the columns, for a list whose columns are fixed (vCard); empty for CSV,
    // whose names come from its header row.
    std::vector<std::string> columnNames;
    int columns = 0;      // the most fields any row has
    char separator = 0;   // the CSV separator found: ',', ';' or '\t'; 0 for vCard and LDIF
    ListKind kind = LIST_CSV;
    // The list as UTF-8 text, where the rows past those kept begin in it, and how many they are.
    std::string text;
    size_t restAt = 0;
    size_t moreRows = 0;
};

enum ListReadResult {
    LIST_READ,       // rows were found
    LIST_EMPTY,      // nothing but blanks
    LIST_NOT_TEXT,   // a binary file: NUL bytes and other control characters
    LIST_NOT_LIST,   // text, but neither CSV with a sensible split, nor vCards, nor LDIF
    LIST_NO_MEMORY,
};

// Reads a CSV file, a file of vCards or an LDIF file from its bytes: UTF-8 with or without a
// byte order mark, or Windows-1252 where the bytes are not UTF-8.
ListReadResult ReadAddressList(std::string bytes, AddressList* list);

// The rows of `list` that begin at `from` in its text, `keep` of them at most, into `more`
// (its rows, and its restAt where the next begins).
void ReadMoreRows(const AddressList& list, size_t from, size_t keep, AddressList* more);

// The text as UTF-8: a byte order mark dropped, Windows-1252 converted when the bytes are not
// valid UTF-8.
std::string Utf8FromListBytes(std::string_view bytes);

// Which columns (0-based) make each of the four lines of a label; the fields of a line's
// columns join with a blank between them. `header` tells whether the first row names the
// columns rather than being an address.
struct ColumnMapping {
    std::vector<int> line[4];
    bool header = false;
};

// The mapping a user most likely wants: a header row recognised by its names, name, street,
// postal code with town and country put on their lines; otherwise the first four columns.
ColumnMapping GuessColumnMapping(const AddressList& list);
bool LooksLikeHeader(const std::vector<std::string>& row);

// What an import did, for the report at its end.
struct ImportReport {
    int added = 0;        // labels made
    int linesCut = 0;     // lines longer than 37 characters, cut
    int charsMapped = 0;  // characters without a Windows-1252 form, written as their closest letter
    int charsDropped = 0; // characters without a Windows-1252 form nor a close letter, left out
    int rowsFull = 0;     // rows left out because the table was full
    int rowsEmpty = 0;    // rows whose first line came out empty, which a label cannot have
};

// The label of one row under `mapping`; FALSE when its first line is empty. The report counts
// the lines cut and the characters mapped or dropped.
BOOL MakeLabel(const std::vector<std::string>& row, const ColumnMapping& mapping,
               LabelRecord* label, ImportReport* report);

// The labels of the whole list, at most `room` of them; the rest count as left out.
std::vector<LabelRecord> MakeLabels(const AddressList& list, const ColumnMapping& mapping, int room,
                                    ImportReport* report);
