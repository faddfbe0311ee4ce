// Address lists read from their bytes and made into labels, as the Import command does.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lists/address_list.h"

using Lines = std::array<std::string, 4>;

// The labels a file's bytes give under the mapping the import dialog starts with, mailed from
// `home`.
struct Imported {
    ListReadResult result = LIST_EMPTY;
    std::vector<Lines> labels;
    ImportReport report;
};

inline std::vector<Lines> LinesOf(const std::vector<LabelRecord>& records) {
    std::vector<Lines> lines;
    for (const LabelRecord& r : records) lines.push_back({r.Line[0], r.Line[1], r.Line[2], r.Line[3]});
    return lines;
}

inline Imported Import(const std::string& bytes, int room = MAX_RECORDS, const std::string& home = "DE") {
    Imported imported;
    AddressList list;
    imported.result = ReadAddressList(bytes, &list);
    if (imported.result != LIST_READ) return imported;
    ColumnMapping mapping = GuessColumnMapping(list);
    mapping.home = home;
    imported.labels = LinesOf(MakeLabels(list, mapping, room, &imported.report));
    return imported;
}

// The report's figures in the order the box shows them, with the empty rows last.
inline std::vector<int> Figures(const ImportReport& r) {
    return {r.added, r.linesCut, r.charsMapped, r.charsDropped, r.rowsFull, r.rowsEmpty};
}
