// What both address-list fuzzers check of every input: the labels an import makes are sound
// (a first line, every line within its 38 bytes, no more than the table's room), and exported
// as CSV or as vCards they import back as the same labels.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "labels/labels.h"
#include "lists/address_list.h"
#include "lists/list_writers.h"

namespace fuzz {

// Maps the columns by a guess from the list itself, so the bytes alone decide the labels. An
// unread list gives no labels, and so can one that was read; only result tells the two apart.
inline std::vector<LabelRecord> imported_labels(std::string_view bytes, ListReadResult* result) {
    AddressList list;
    *result = ReadAddressList(std::string(bytes), &list);
    if (*result != LIST_READ) return {};
    ImportReport report;
    return MakeLabels(list, GuessColumnMapping(list), MAX_RECORDS, &report);
}

// Brackets keep empty lines visible in a failure message: Ann, Main St and two empty lines give
// [Ann][Main St][][].
inline std::string describe(const LabelRecord& label) {
    std::string text;
    for (const char* line : label.Line) text += std::string("[") + line + "]";
    return text;
}

inline void check_labels(const char* fuzzer, const std::vector<LabelRecord>& labels) {
    expect(fuzzer, labels.size() <= MAX_RECORDS, "more labels than the table has room for");
    for (const LabelRecord& label : labels) {
        // Looks for the NUL within the line's 38 bytes. describe and strcmp read up to that NUL,
        // so a fuzzer runs this check before check_round_trip.
        for (const char* line : label.Line) expect(fuzzer, std::memchr(line, 0, 38), "a line without its NUL");
        expect(fuzzer, label.Line[0][0] != 0, "a label without a first line");
    }
}

// Sends each export back through imported_labels, so the reader must recognise the format and
// guess the columns from the exported bytes alone.
inline void check_round_trip(const char* fuzzer, const std::vector<LabelRecord>& labels) {
    if (labels.empty()) return;
    const std::string exports[] = {CsvFromLabels(labels.data(), int(labels.size())),
                                   VCardsFromLabels(labels.data(), int(labels.size()))};
    const char* kinds[] = {"CSV", "vCard"};
    for (int k = 0; k < 2; ++k) {
        ListReadResult result;
        std::vector<LabelRecord> back = imported_labels(exports[k], &result);
        expect(fuzzer, result == LIST_READ, std::string("the ") + kinds[k] + " export does not import");
        // expect aborts on a different count, so the loop below can index back with the positions
        // of labels.
        expect(fuzzer, back.size() == labels.size(),
               std::string("the ") + kinds[k] + " export imports " + std::to_string(back.size()) + " labels of " +
                   std::to_string(labels.size()));
        // Order counts: label i must come back as label i. strcmp stops at the NUL, so bytes after
        // it in a line are not compared.
        for (size_t i = 0; i < labels.size(); ++i)
            for (int n = 0; n < 4; ++n)
                expect(fuzzer, std::strcmp(labels[i].Line[n], back[i].Line[n]) == 0,
                       std::string("the ") + kinds[k] + " export imports " + describe(labels[i]) + " as " +
                           describe(back[i]));
    }
}

}  // namespace fuzz
