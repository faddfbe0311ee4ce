// CSV files as spreadsheets and other programs write them, each read into the labels and the
// report the Import command would show.
#include "lists_fixture.h"

namespace {

// Feeds small CSV texts, given as exact bytes, to Import and compares both the labels and the
// counts of the report. Cases holds the files that are read in full, one parameterised test each;
// the CsvImportLimits tests cover a full table, refused files, an open quote and UTF-16. Expected
// labels are in Windows-1252, whatever encoding the input has.
struct CsvCase {
    const char* name;
    std::string bytes;
    std::vector<Lines> labels;
    std::vector<int> figures;  // added, cut, mapped, dropped, left out (full), empty first line
};

std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// The counts are of characters and lines, not bytes: the two dropped characters take three bytes
// each but count as 2, and of lines of 40, 37 and 38 characters the middle one just fits, so 2 are
// cut. A row such as ",Road" has content and counts as lacking a first line, while a row of blanks
// and commas is no row at all. Some literals are split before an "e" because a hex escape would
// otherwise swallow that letter as a further digit.
const std::vector<CsvCase> Cases = {
    {"commas_without_header", "Anna Berg,Main St 1,12345 Town,Norway\nBo Li,Elm Rd 2,Oslo,\n",
     {{"Anna Berg", "Main St 1", "12345 Town", "Norway"}, {"Bo Li", "Elm Rd 2", "Oslo", ""}},
     {2, 0, 0, 0, 0, 0}},
    {"semicolons_quoted_fields_and_crlf",
     "\"Berg; Anna\";\"Main \"\"Old\"\" St\";\"12345\nTown\";X\r\n", 
     {{"Berg; Anna", "Main \"Old\" St", "12345 Town", "X"}}, {1, 0, 0, 0, 0, 0}},
    {"tabs", "Anna\tMain St 1\tTown\nBo\tElm Rd\tOslo\n",
     {{"Anna", "Main St 1", "Town", ""}, {"Bo", "Elm Rd", "Oslo", ""}}, {2, 0, 0, 0, 0, 0}},
    {"comma_inside_quotes_is_no_separator", "\"Berg, Anna\",Street\n\"Li, Bo\",Road\n",
     {{"Berg, Anna", "Street", "", ""}, {"Li, Bo", "Road", "", ""}}, {2, 0, 0, 0, 0, 0}},
    {"utf8_with_bom_and_header_by_name",
     "\xEF\xBB\xBFName;Street;Postcode;Town;Country\n\"M\xC3\xBCller\";\"Hauptstra\xC3\x9F" "e 1\";12345;Berlin;Germany\n",
     {{"M\xFCller", "Hauptstra\xDF" "e 1", "12345 BERLIN", ""}}, {1, 0, 0, 0, 0, 0}},
    {"windows_1252", "M\xFCller,\x80 5,Stra\xDF" "e\n", {{"M\xFCller", "\x80 5", "Stra\xDF" "e", ""}},
     {1, 0, 0, 0, 0, 0}},
    {"utf8_euro_and_quotes_become_their_1252_bytes", "\xE2\x82\xAC 5,\xE2\x80\x9Cquoted\xE2\x80\x9D\n",
     {{"\x80 5", "\x93quoted\x94", "", ""}}, {1, 0, 0, 0, 0, 0}},
    {"header_of_first_and_last_names_joins_them",
     "First Name,Last Name,Company,Street,City,Zip\nAnna,Berg,Acme,Main St 1,Town,12345\n",
     {{"Anna Berg", "Acme", "Main St 1", "12345 TOWN"}}, {1, 0, 0, 0, 0, 0}},
    {"outlook_style_header", "First Name,Last Name,Business Street,Business City,Business Postal Code,"
                             "Business Country/Region\nAnna,Berg,Main St 1,Town,12345,Norway\n",
     {{"Anna Berg", "Main St 1", "12345 TOWN", "NORWAY"}}, {1, 0, 0, 0, 0, 0}},
    {"exported_header", "Line 1,Line 2,Line 3,Line 4\nA,B,C,D\n", {{"A", "B", "C", "D"}}, {1, 0, 0, 0, 0, 0}},
    {"long_lines_are_cut_at_37", std::string(40, 'a') + "," + std::string(37, 'b') + "," + std::string(38, 'c') + "\n",
     {{std::string(37, 'a'), std::string(37, 'b'), std::string(37, 'c'), ""}}, {1, 2, 0, 0, 0, 0}},
    {"characters_without_a_1252_form_become_their_closest_letter", "\xC5\x81\xC3\xB3" "d\xC5\xBA,\xC5\xBDi\xC5\xBEkov\n",
     {{"L\xF3" "dz", "\x8Ei\x9Ekov", "", ""}}, {1, 0, 2, 0, 0, 0}},
    {"characters_without_a_1252_form_nor_a_close_letter_are_dropped", "\xE6\x9D\xB1\xE4\xBA\xAC Office,Street\n",
     {{" Office", "Street", "", ""}}, {1, 0, 0, 2, 0, 0}},
    {"rows_without_a_first_line_are_left_out", "Anna,Street\n,Road\n  ,Lane\n",
     {{"Anna", "Street", "", ""}}, {1, 0, 0, 0, 0, 2}},
    {"blank_rows_are_no_rows", "Anna,Street\n\n , \n,,,\nBo,Road\n",
     {{"Anna", "Street", "", ""}, {"Bo", "Road", "", ""}}, {2, 0, 0, 0, 0, 0}},
    {"blanks_and_tabs_around_unquoted_fields_are_trimmed_and_quoted_blanks_kept",
     "Anna, \t ,Town,\"  \"\n\t, \t\n", {{"Anna", "", "Town", "  "}}, {1, 0, 0, 0, 0, 0}},
    {"more_than_four_columns_without_header", "a,b,c,d,e\n", {{"a", "b", "c", "d"}}, {1, 0, 0, 0, 0, 0}},
};

// An empty fixture that gives the test below its case through GetParam.
class CsvImport : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvImport, gives_the_expected_labels_and_report) {
    const CsvCase& c = GetParam();
    Imported imported = Import(c.bytes);
    ASSERT_EQ(imported.result, LIST_READ);
    EXPECT_EQ(imported.labels, c.labels);
    // Compared as one list, so a count that should have stayed at 0 fails the test as well.
    EXPECT_EQ(Figures(imported.report), c.figures);
}

// The case names become test names, so they must be unique and hold no blanks or dashes.
INSTANTIATE_TEST_SUITE_P(Files, CsvImport, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvImportLimits, rows_past_the_tables_430_labels_are_left_out_and_counted) {
    Imported imported = Import(Repeat("Anna,Main St 1\n", 500));
    ASSERT_EQ(imported.result, LIST_READ);
    EXPECT_EQ(imported.labels.size(), 430u);
    // 500 rows less the 430 that fit leave 70.
    EXPECT_EQ(Figures(imported.report), (std::vector<int>{430, 0, 0, 0, 70, 0}));

    // With 400 labels in the table already, 30 fit.
    Imported rest = Import(Repeat("Anna,Main St 1\n", 500), 30);
    // The second argument is the room left in the table: 30 rows are added and 500 - 30 = 470 are
    // counted as left out.
    EXPECT_EQ(Figures(rest.report), (std::vector<int>{30, 0, 0, 0, 470, 0}));
}

TEST(CsvImportLimits, empty_blank_and_binary_files_give_no_rows) {
    EXPECT_EQ(Import("").result, LIST_EMPTY);
    // A byte order mark followed by blank lines is still text, so the file is empty and not
    // refused as binary.
    EXPECT_EQ(Import("\xEF\xBB\xBF \r\n\n").result, LIST_EMPTY);
    const char png[] = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10";
    // The size is passed because the bytes hold zeros; the 1 taken off is the literal's own
    // closing zero.
    EXPECT_EQ(Import(std::string(png, sizeof png - 1)).result, LIST_NOT_TEXT);
    std::string noise;
    // Gives values from 1 to 30, control characters without a single zero byte, so the refusal
    // cannot rest on zeros alone.
    for (int i = 0; i < 400; ++i) noise += char(1 + (i * 7) % 30);
    EXPECT_EQ(Import(noise).result, LIST_NOT_TEXT);
}

TEST(CsvImportLimits, a_quote_left_open_keeps_the_rest_in_its_field) {
    Imported imported = Import("Anna,\"Main St\nBo,Road\n");
    ASSERT_EQ(imported.result, LIST_READ);
    ASSERT_EQ(imported.labels.size(), 1u);
    EXPECT_EQ(imported.labels[0][0], "Anna");
    // Inside the open quote the comma is plain text and each line end becomes a blank, which is
    // why the field ends in one and only one label results.
    EXPECT_EQ(imported.labels[0][1], "Main St Bo,Road ");
}

TEST(CsvImportLimits, a_utf16_spreadsheet_text_reads_as_its_characters) {
    std::string utf16 = "\xFF\xFE";
    // Little-endian order, as the mark FF FE announces: the low byte first, then a zero. This
    // works for characters below 256, whose Unicode number fits the one byte.
    for (char c : std::string("Anna\tM\xFCller\n")) utf16 += std::string{c, '\0'};
    Imported imported = Import(utf16);
    ASSERT_EQ(imported.result, LIST_READ);
    EXPECT_EQ(imported.labels, (std::vector<Lines>{{"Anna", "M\xFCller", "", ""}}));
}

}  // namespace
