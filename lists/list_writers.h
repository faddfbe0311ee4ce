// Address lists written from the label table: CSV and vCard 4.0, both in UTF-8.
#pragma once

#include <string>

#include "labels/labels.h"

// A header row, then one row per label of four columns, fields quoted where they must be,
// rows ended by CR LF; a field a spreadsheet would run as a formula ("=SUM(A1)", "+49 30",
// "@home") begins with an apostrophe, which the import of this header takes off again.
std::string CsvFromLabels(const LabelRecord* labels, int count);

// One vCard 4.0 per label: the first line as FN, the whole label as the ADR's LABEL, and the
// other three lines as its street, locality and country.
std::string VCardsFromLabels(const LabelRecord* labels, int count);
