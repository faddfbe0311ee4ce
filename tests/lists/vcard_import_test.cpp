// vCards as contacts programs export them, each read into the labels and the report the
// Import command would show.
#include "lists_fixture.h"

namespace {

// One file's whole bytes and the labels expected of it. The name becomes part of the test's name,
// so each must be unique and keep to letters, digits and underscores, which googletest requires.
struct VCardCase {
    const char* name;
    std::string bytes;
    std::vector<Lines> labels;
};

// Wraps properties in the lines that open and close a card. Each property must bring its own line
// end, since END:VCARD follows directly and would otherwise run on from the last value.
std::string Card(const std::string& version, const std::string& properties) {
    return "BEGIN:VCARD\r\nVERSION:" + version + "\r\n" + properties + "END:VCARD\r\n";
}

// In the first case the ADR value's semicolons part it into fields: the third is the street, the
// fourth the town, the sixth the postal code and the seventh the country. Code and town share a
// line, so Town and 12345 give "12345 Town". A label of too many lines is fitted into four: in
// label_repeating_the_name_and_of_more_lines the repeated name is dropped, and the last two lines
// are joined with a comma.
const std::vector<VCardCase> Cases = {
    {"v3_fn_and_adr", Card("3.0", "FN:Anna Berg\r\nN:Berg;Anna;;;\r\nADR;TYPE=HOME:;;Main St 1;Town;;12345;Norway\r\n"),
     {{"Anna Berg", "Main St 1", "12345 Town", "Norway"}}},
    {"name_from_n_without_fn", Card("3.0", "N:Berg;Anna;Maria;Dr.;\r\nADR:;;Main St 1;Town;;;\r\n"),
     {{"Dr. Anna Maria Berg", "Main St 1", "Town", ""}}},
    {"v3_label_property", Card("3.0", "FN:Anna Berg\r\nLABEL;TYPE=HOME:Main St 1\\n12345 Town\\nNorway\r\n"),
     {{"Anna Berg", "Main St 1", "12345 Town", "Norway"}}},
    {"v4_adr_label_parameter",
     Card("4.0", "FN:Anna Berg\r\nADR;LABEL=\"c/o Li\\nMain St 1\\n12345 Town\":;;Main St 1;Town;;12345;\r\n"),
     {{"Anna Berg", "c/o Li", "Main St 1", "12345 Town"}}},
    {"label_repeating_the_name_and_of_more_lines",
     Card("4.0", "FN:Anna Berg\r\nADR;LABEL=\"Anna Berg\\nFloor 2\\nMain St 1\\n12345 Town\\nNorway\":;;;;;;\r\n"),
     {{"Anna Berg", "Floor 2", "Main St 1", "12345 Town, Norway"}}},
    {"folded_lines", Card("4.0", "FN:Anna Ma\r\n ria Berg\r\nADR:;;Main St 1;Town;;123\r\n\t45;\r\n"),
     {{"Anna Maria Berg", "Main St 1", "12345 Town", ""}}},
    {"quoted_printable_utf8_with_soft_break",
     Card("2.1", "FN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:M=C3=BCller\r\n"
                 "ADR;HOME;ENCODING=QUOTED-PRINTABLE:;;Lange Stra=C3=9F=\r\ne 5;Berlin;;10115;\r\n"),
     {{"M\xFCller", "Lange Stra\xDF" "e 5", "10115 Berlin", ""}}},
    {"quoted_printable_latin1", Card("2.1", "FN;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:J=F6rg\r\n"),
     {{"J\xF6rg", "", "", ""}}},
    {"utf8_text_and_escapes", Card("3.0", "FN:Bj\xC3\xB6rk\\, Ltd.\r\nORG:Acme\r\nADR:;;Road 1\\, Flat 2;Town;;;\r\n"),
     {{"Bj\xF6rk, Ltd.", "Road 1, Flat 2", "Town", ""}}},
    {"grouped_properties_and_preferred_address",
     Card("3.0", "item1.FN:Anna\r\nADR;TYPE=work:;;Office 1;City;;;\r\nitem2.ADR;TYPE=home,pref:;;Home 2;Village;;;\r\n"),
     {{"Anna", "Home 2", "Village", ""}}},
    {"two_cards_lower_case", "begin:vcard\nversion:3.0\nfn:Anna\nend:vcard\nbegin:vcard\nversion:3.0\nfn:Bo\nend:vcard\n",
     {{"Anna", "", "", ""}, {"Bo", "", "", ""}}},
    {"truncated_card_keeps_what_was_read",
     Card("3.0", "FN:Anna\r\n") + "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bo Li\r\nADR:;;Elm R",
     {{"Anna", "", "", ""}, {"Bo Li", "Elm R", "", ""}}},
};

// Holds no state of its own; it only hands each test its case.
class VCardImport : public ::testing::TestWithParam<VCardCase> {};

TEST_P(VCardImport, gives_the_expected_labels) {
    const VCardCase& c = GetParam();
    Imported imported = Import(c.bytes);
    // Import returns before making labels when the read fails, so going on would only add
    // misleading failures.
    ASSERT_EQ(imported.result, LIST_READ);
    EXPECT_EQ(imported.labels, c.labels);
    EXPECT_EQ(imported.report.added, int(c.labels.size()));
}

// The lambda names each run after its case, so a failure reads as folded_lines instead of a bare
// index.
INSTANTIATE_TEST_SUITE_P(Files, VCardImport, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VCardImportLimits, cards_without_a_name_are_counted_as_rows_without_a_first_line) {
    Imported imported = Import(Card("3.0", "ADR:;;Main St 1;Town;;;\r\n") + Card("3.0", "FN:Bo\r\n"));
    EXPECT_EQ(imported.labels, (std::vector<Lines>{{"Bo", "", "", ""}}));
    // One label added and one row empty: the nameless card's address is not moved up to stand as a
    // first line.
    EXPECT_EQ(Figures(imported.report), (std::vector<int>{1, 0, 0, 0, 0, 1}));
    // A card that is opened and never closed still counts as a row, here one without a first line.
    EXPECT_EQ(Import("BEGIN:VCARD\r\n").report.rowsEmpty, 1);
    // Only a line of its own begins a card: this is a CSV file of one field.
    EXPECT_EQ(Import("BEGIN:VCARDS are great\n").labels, (std::vector<Lines>{{"BEGIN:VCARDS are great", "", "", ""}}));
}

TEST(VCardImportLimits, long_lines_and_letters_outside_windows_1252_are_cut_mapped_dropped_and_counted) {
    // Łukasz Żółć, a street of 40 characters, a town with a letter of no close Windows-1252 form.
    Imported imported = Import(Card("4.0", "FN:\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87\r\n"
                                           "ADR:;;" + std::string(40, 's') + ";\xE6\x9D\xB1 Town;;;\r\n"));
    // The dropped letter leaves its space behind, so the town line begins with a blank: nothing
    // trims it.
    EXPECT_EQ(imported.labels, (std::vector<Lines>{{"Lukasz Z\xF3lc", std::string(37, 's'), " Town", ""}}));
    // One line is cut, from 40 characters to 37. Four letters are mapped (Ł, Ż, ł and ć); ó is in
    // Windows-1252 and is not counted. One letter, before Town, is dropped.
    EXPECT_EQ(Figures(imported.report), (std::vector<int>{1, 1, 4, 1, 0, 0}));
}

}  // namespace

namespace {

// Only a property's parameters make its value quoted-printable; a value that says so itself,
// or ends in '=', is plain text and ends with its line.
TEST(VCardQuotedPrintable, the_soft_break_is_decided_by_the_parameters_alone) {
    struct Case {
        std::string properties;
        Lines label;
    };
    // In the first two rows a soft break taken from the '=' alone would pull the ADR line into the
    // name. In the third, "A=", "nn =3D B=" and "erg" join to "Ann = Berg". In the last, the break
    // joins only the empty line after it, so ADR is still read as a property.
    for (const Case& c : std::vector<Case>{
             {"FN:Ann (quoted-printable) =\r\nADR:;;Main St 1;Town;;;\r\n", {"Ann (quoted-printable) =", "Main St 1", "Town", ""}},
             {"FN;X-NOTE=\"QUOTED-PRINTABLE\":Ann =\r\nADR:;;Elm 2;;;;\r\n", {"Ann =", "Elm 2", "", ""}},
             {"FN;QUOTED-PRINTABLE:A=\r\nnn =3D B=\r\nerg\r\nADR:;;Elm 2;;;;\r\n", {"Ann = Berg", "Elm 2", "", ""}},
             {"FN;Encoding=Quoted-Printable:Ann=\r\n\r\nADR:;;Elm 2;;;;\r\n", {"Ann", "Elm 2", "", ""}},
         }) {
        Imported imported = Import("BEGIN:VCARD\r\nVERSION:2.1\r\n" + c.properties + "END:VCARD\r\n");
        // The result is not checked apart: a failed read gives no labels and so fails here too.
        EXPECT_EQ(imported.labels, (std::vector<Lines>{c.label})) << c.properties;
    }
}

}  // namespace
