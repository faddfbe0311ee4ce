// What Export writes, Import reads back as the same labels; and a list as a spreadsheet
// exports it imports with the right lines.
#include <cstring>
#include <fstream>
#include <iterator>

#include "lists/list_writers.h"
#include "lists_fixture.h"

namespace {

// Writes labels out as CSV and as vCards, imports the text again and expects the same lines back.
// Both round trips share one Table, which Records turns into label records through Label, so a row
// added there is tried in both formats. Two further tests pin the exact CSV text and read a
// spreadsheet file from the source tree.
LabelRecord Label(const Lines& lines) {
    LabelRecord r;
    // strncpy adds no terminator after copying a full 37 characters, so the zeros set here must be
    // in place first.
    std::memset(&r, 0, sizeof r);
    for (int i = 0; i < 4; ++i) std::strncpy(r.Line[i], lines[size_t(i)].c_str(), 37);
    return r;
}

// Lines must stay within 37 characters, or Label would shorten them and the comparison would fail.
// A first line may be blank but not empty, since the import leaves out rows with an empty one.
const std::vector<Lines> Table = {
    {"Anna Berg", "Main St 1", "12345 Town", "Norway"},
    {"Berg, Anna; \"Dr.\"", "c/o \\Li\\ ^caret^", "", "last line only"},
    {"M\xFCller \x80 \x93quoted\x94", "Stra\xDF" "e 5", "", ""},
    {"  indented", "trailing  ", "euro\x80sign", ""},
    {std::string(37, 'x'), std::string(37, '\xE9'), "a,b", "x\"y"},
    {"Only a first line", "", "", ""},
    // Lines of nothing but blanks, the first line too.
    {"Blank lines", "   ", "", " "},
    {"  ", "after a blank first line", "", ""},
    // An address line that repeats the name, which a card's label may begin with.
    {"Anna Berg", "Anna Berg", "Main St 1", ""},
    {"Bo Li", "", "Bo Li", "Bo Li"},
};

std::vector<LabelRecord> Records() {
    std::vector<LabelRecord> records;
    for (const Lines& lines : Table) records.push_back(Label(lines));
    return records;
}

TEST(RoundTrip, csv_export_imports_as_the_same_table) {
    std::vector<LabelRecord> records = Records();
    Imported imported = Import(CsvFromLabels(records.data(), int(records.size())));
    ASSERT_EQ(imported.result, LIST_READ);
    EXPECT_EQ(imported.labels, Table);
    EXPECT_EQ(Figures(imported.report), (std::vector<int>{int(Table.size()), 0, 0, 0, 0, 0}));
}

// Every label of long lines in letters of two or three bytes, and of many short words: still our
// own export, imported whole (the fuzzer's first find).
TEST(RoundTrip, csv_export_of_long_non_ascii_lines_and_many_words_imports_whole) {
    const std::vector<Lines> table = {
        {std::string(37, '\x80'), "a b c d e f g h i j k l m n o p q", "", ""},
        {std::string(37, '\xC4'), "1 2 3 4 5 6 7 8 9 10 11", std::string(37, '\x80'), ""},
        {std::string(36, '\xDF') + "x", "", "", "q r s t u v w x y z"},
    };
    std::vector<LabelRecord> records;
    for (const Lines& lines : table) records.push_back(Label(lines));
    Imported imported = Import(CsvFromLabels(records.data(), int(records.size())));
    ASSERT_EQ(imported.result, LIST_READ);
    EXPECT_EQ(imported.labels, table);
}

TEST(RoundTrip, vcard_export_imports_as_the_same_table) {
    std::vector<LabelRecord> records = Records();
    std::string cards = VCardsFromLabels(records.data(), int(records.size()));
    Imported imported = Import(cards);
    ASSERT_EQ(imported.result, LIST_READ);
    EXPECT_EQ(imported.labels, Table);
    // Content lines are folded at 75 bytes, and every line ends in CR LF.
    size_t start = 0;
    // Each pass finds one CR LF, so end - start is the line's length without its break, and the
    // next search begins two bytes further on.
    for (size_t end; (end = cards.find("\r\n", start)) != std::string::npos; start = end + 2)
        EXPECT_LE(end - start, 75u) << cards.substr(start, end - start);
    // The loop leaves start just past the last CR LF. It equals the size only if no text follows
    // that break.
    EXPECT_EQ(start, cards.size());
}

TEST(RoundTrip, csv_export_is_utf8_with_a_header_and_quotes_only_where_needed) {
    std::vector<LabelRecord> records = {Label({"M\xFCller", "a,b", "say \"hi\"", "plain"})};
    // Only the fields with a comma or a quote are quoted, and inner quotes are doubled. The single
    // byte \xFC becomes the two UTF-8 bytes C3 BC.
    EXPECT_EQ(CsvFromLabels(records.data(), 1),
              "Line 1,Line 2,Line 3,Line 4\r\nM\xC3\xBCller,\"a,b\",\"say \"\"hi\"\"\",plain\r\n");
}

TEST(RoundTrip, cells_a_spreadsheet_would_run_as_formulas_are_guarded_and_come_back_exact) {
    const std::vector<Lines> table = {
        {"=HYPERLINK(\"http://x\",\"y\")", "+49 30 1234", "-5 degrees", "@home"},
        {"'=already guarded", "''@twice", "'plain apostrophe", "a=b"},
    };
    std::vector<LabelRecord> records;
    for (const Lines& lines : table) records.push_back(Label(lines));
    std::string csv = CsvFromLabels(records.data(), int(records.size()));
    EXPECT_EQ(csv, "Line 1,Line 2,Line 3,Line 4\r\n"
                   "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",'+49 30 1234,'-5 degrees,'@home\r\n"
                   "''=already guarded,'''@twice,'plain apostrophe,a=b\r\n");
    Imported imported = Import(csv);
    ASSERT_EQ(imported.result, LIST_READ);
    EXPECT_EQ(imported.labels, table);
    // Only the program's own export is taken to be guarded: another list keeps its apostrophes.
    EXPECT_EQ(Import("Name,Street\n'=x,'+1\n").labels, (std::vector<Lines>{{"'=x", "'+1", "", ""}}));
}

TEST(SpreadsheetExport, twenty_rows_with_semicolons_quotes_bom_and_header_give_twenty_labels) {
    std::ifstream in(QUORVANE_SOURCE_DIR "/tests/lists/fixtures/spreadsheet_20.csv", std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    // A file that could not be opened gives empty bytes, so the test stops here instead of failing
    // later on labels.
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    Imported imported = Import(bytes);
    ASSERT_EQ(imported.result, LIST_READ);
    ASSERT_EQ(imported.labels.size(), 20u);
    EXPECT_EQ(imported.labels[0], (Lines{"Anna Berg", "Hauptstra\xDF" "e 1", "10115 Berlin", "Deutschland"}));
    EXPECT_EQ(imported.labels[2], (Lines{"Chlo\xE9 Dubois", "12, rue de la Paix", "75002 Paris", "France"}));
    EXPECT_EQ(imported.labels[4], (Lines{"Emma O'Brien", "3 Harbour View; Flat 4", "D02 Dublin", "Ireland"}));
    EXPECT_EQ(imported.labels[7], (Lines{"Hans Weber", "Am \"Alten\" Tor 3", "50667 K\xF6ln", "Deutschland"}));
    EXPECT_EQ(imported.labels[8], (Lines{"Ida Nowak", "ul. Dluga 8", "80-831 Gdansk", "Polska"}));
    // Two characters had no Windows-1252 form and became a close letter, while no row was left out
    // and no line cut.
    EXPECT_EQ(Figures(imported.report), (std::vector<int>{20, 0, 2, 0, 0, 0}));
    EXPECT_EQ(imported.labels[19], (Lines{"Tove Andersen", "Bryggen 11", "5003 Bergen", "Norway"}));
}

}  // namespace
