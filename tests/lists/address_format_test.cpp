// Addresses laid out by their country's format: the same parts from a CSV file and from
// vCards, at home and abroad, from the address data and from the program's own table; the
// fold into four lines; postcodes and countries checked and reported.
#include <gmock/gmock.h>

#include "../temp_folder.h"
#include "addresses/addresses.h"
#include "addresses/countries.h"
#include "dialogs/address_lists.h"
#include "lists_fixture.h"

namespace {

// The address data is read again for each test, from the folder the test names.
class Addresses : public ::testing::Test {
protected:
    void SetUp() override { SetAddressDataFolder(DefaultAddressDataFolder); }
    void TearDown() override {
        SetAddressDataFolder(DefaultAddressDataFolder);
        SetHomeCountryForRun("");
    }
};

struct Address {
    const char* name;
    std::string street, town, region, postcode, country;  // UTF-8, as a list holds them
};

const char CsvHeader[] = "Name,Company,Street,City,State,Postcode,Country\n";

std::string CsvRow(const Address& a, const std::string& company = "") {
    return std::string(a.name) + "," + company + "," + a.street + "," + a.town + "," + a.region + "," + a.postcode +
           "," + a.country + "\n";
}

std::string Card(const Address& a) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + std::string(a.name) + "\r\nADR:;;" + a.street + ";" + a.town + ";" +
           a.region + ";" + a.postcode + ";" + a.country + "\r\nEND:VCARD\r\n";
}

struct FormatCase {
    Address address;
    const char* code;
    Lines home, abroad;  // mailed from its own country, and from another
};

const std::vector<FormatCase> FormatCases = {
    {{"Ann Archer", "1204 Main Street", "Cedar Falls", "IA", "50613", "USA"}, "US",
     {"Ann Archer", "1204 Main Street", "CEDAR FALLS, IA 50613", ""},
     {"Ann Archer", "1204 Main Street", "CEDAR FALLS, IA 50613", "UNITED STATES"}},
    {{"Claire Roy", "350 Rue Sherbrooke", "Montr\xC3\xA9" "al", "QC", "h3a 1b9", "Canada"}, "CA",
     {"CLAIRE ROY", "350 RUE SHERBROOKE", "MONTR\xC9" "AL QC H3A 1B9", ""},
     {"CLAIRE ROY", "350 RUE SHERBROOKE", "MONTR\xC9" "AL QC H3A 1B9", "CANADA"}},
    {{"Bob Brown", "10 Pall Mall", "London", "", "SW1Y 4JH", "UK"}, "GB",
     {"Bob Brown", "10 Pall Mall", "LONDON", "SW1Y 4JH"},
     {"Bob Brown", "10 Pall Mall", "LONDON SW1Y 4JH", "UNITED KINGDOM"}},
    {{"Carl Christ", "Marienplatz 8", "M\xC3\xBCnchen", "Bayern", "80331", "Deutschland"}, "DE",
     {"Carl Christ", "Marienplatz 8", "80331 M\xDCNCHEN", ""},
     {"Carl Christ", "Marienplatz 8", "80331 M\xDCNCHEN", "GERMANY"}},
    {{"Dora Dupont", "12 rue de Rivoli", "Paris", "", "75001", "France"}, "FR",
     {"Dora Dupont", "12 rue de Rivoli", "75001 PARIS", ""},
     {"Dora Dupont", "12 rue de Rivoli", "75001 PARIS", "FRANCE"}},
    {{"Eva de Vries", "Damrak 1", "Amsterdam", "", "1012 LG", "Nederland"}, "NL",
     {"Eva de Vries", "Damrak 1", "1012 LG AMSTERDAM", ""},
     {"Eva de Vries", "Damrak 1", "1012 LG AMSTERDAM", "NETHERLANDS"}},
    {{"Fritz Frei", "Bahnhofstrasse 1", "Z\xC3\xBCrich", "ZH", "8001", "Schweiz"}, "CH",
     {"Fritz Frei", "Bahnhofstrasse 1", "CH-8001 Z\xFCrich", ""},
     {"Fritz Frei", "Bahnhofstrasse 1", "CH-8001 Z\xFCrich", "SWITZERLAND"}},
    {{"Gina Rossi", "Via Roma 1", "Roma", "RM", "00184", "Italia"}, "IT",
     {"Gina Rossi", "Via Roma 1", "00184 ROMA RM", ""},
     {"Gina Rossi", "Via Roma 1", "00184 ROMA RM", "ITALY"}},
    {{"Hugh Smith", "1 George St", "Sydney", "NSW", "2000", "AU"}, "AU",
     {"Hugh Smith", "1 George St", "SYDNEY NSW 2000", ""},
     {"Hugh Smith", "1 George St", "SYDNEY NSW 2000", "AUSTRALIA"}},
    {{"Ichiro Sato", "1-1 Chiyoda", "Chiyoda-ku", "Tokyo", "100-0001", "Japan"}, "JP",
     {"Ichiro Sato", "1-1 Chiyoda, Chiyoda-ku, TOKYO", "100-0001", ""},
     {"Ichiro Sato", "1-1 Chiyoda, Chiyoda-ku, TOKYO", "100-0001", "JAPAN"}},
};

// Each case as a CSV row and as a card, at home and from another country.
void ExpectEveryCaseFormatted() {
    for (const FormatCase& c : FormatCases) {
        std::string elsewhere = std::string(c.code) == "US" ? "DE" : "US";
        for (const std::string& bytes : {CsvHeader + CsvRow(c.address), Card(c.address)}) {
            EXPECT_EQ(Import(bytes, MAX_RECORDS, c.code).labels, (std::vector<Lines>{c.home})) << c.address.name << " at home";
            EXPECT_EQ(Import(bytes, MAX_RECORDS, elsewhere).labels, (std::vector<Lines>{c.abroad}))
                << c.address.name << " from " << elsewhere;
        }
    }
}

TEST_F(Addresses, each_countrys_format_from_the_address_data_at_home_and_abroad) {
    ASSERT_TRUE(AddressDataMessage().empty()) << AddressDataMessage();
    ASSERT_GT(FindCountry("BR") ? 1 : 0, 0) << "the data has countries the program's own table has not";
    ExpectEveryCaseFormatted();
}

TEST_F(Addresses, the_programs_own_formats_give_the_same_labels_without_the_data) {
    TempFolder empty;
    SetAddressDataFolder(empty.path);
    EXPECT_EQ(FindCountry("BR"), nullptr);
    ExpectEveryCaseFormatted();
}

TEST_F(Addresses, a_cards_own_label_is_kept_and_an_empty_company_leaves_no_line) {
    std::string card = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Archer\r\nORG:Acme\r\n"
                       "ADR;LABEL=\"Acme\\n1204 Main St\\nCedar Falls IA 50613\":;;1204 Main St;Cedar Falls;IA;50613;USA\r\n"
                       "END:VCARD\r\n";
    EXPECT_EQ(Import(card, MAX_RECORDS, "DE").labels,
              (std::vector<Lines>{{"Ann Archer", "Acme", "1204 Main St", "Cedar Falls IA 50613"}}));
    Imported noCompany = Import(std::string(CsvHeader) + "Bo Li,,Elm Rd 2,Oslo,,0150,Norway\n", MAX_RECORDS, "NO");
    EXPECT_EQ(noCompany.labels, (std::vector<Lines>{{"Bo Li", "Elm Rd 2", "0150 OSLO", ""}}));
}

TEST_F(Addresses, lines_past_four_fold_street_then_town_then_drop_the_organisation_and_are_counted) {
    const char header[] = "Name,Company,Street,Street 2,City,Postcode,Country\n";
    struct Fold {
        std::string row, home;
        Lines label;
        int folded, organisationsLeftOut;
    };
    for (const Fold& f : std::vector<Fold>{
             // name, company, two streets, town, postcode, country: all three folds.
             {"Bob Brown,Acme Ltd,10 Pall Mall,Flat 2,London,SW1Y 4JH,UK", "DE",
              {"Bob Brown", "10 Pall Mall, Flat 2", "LONDON SW1Y 4JH", "UNITED KINGDOM"}, 1, 1},
             // At home the country line goes, and the organisation keeps its line.
             {"Bob Brown,Acme Ltd,10 Pall Mall,Flat 2,London,SW1Y 4JH,GB", "GB",
              {"Bob Brown", "Acme Ltd", "10 Pall Mall, Flat 2", "LONDON SW1Y 4JH"}, 1, 0},
             // Four lines as they are: nothing folds.
             {"Carl Christ,Acme GmbH,Marienplatz 8,,M\xC3\xBCnchen,80331,Germany", "DE",
              {"Carl Christ", "Acme GmbH", "Marienplatz 8", "80331 M\xDCNCHEN"}, 0, 0},
             // The second street line first: the organisation stays.
             {"Carl Christ,Acme GmbH,Marienplatz 8,Hinterhaus,M\xC3\xBCnchen,80331,", "DE",
              {"Carl Christ", "Acme GmbH", "Marienplatz 8, Hinterhaus", "80331 M\xDCNCHEN"}, 1, 0},
         }) {
        Imported imported = Import(header + f.row + "\n", MAX_RECORDS, f.home);
        EXPECT_EQ(imported.labels, (std::vector<Lines>{f.label})) << f.row;
        EXPECT_EQ(imported.report.folded, f.folded) << f.row;
        EXPECT_EQ(imported.report.organisationsLeftOut, f.organisationsLeftOut) << f.row;
    }
}

TEST_F(Addresses, postcodes_not_of_the_countrys_form_are_imported_as_given_and_named_in_the_report) {
    Imported imported = Import(std::string(CsvHeader) +
                                   "Ann Archer,,1204 Main St,Cedar Falls,IA,5061,USA\n"
                                   "Bo Li,,Elm Rd,Cedar Falls,IA,50613-1234,USA\n"
                                   "Cy Doe,,Elm Rd,Berlin,,1011,Germany\n"
                                   "Di Roe,,Elm Rd,Berlin,,10115,Germany\n"
                                   "Ed Poe,,Elm Rd,Town,,12,Germany\n"
                                   "Flo Moe,,Elm Rd,Town,,13,Germany\n"
                                   "Gus Low,,Elm Rd,Town,,14,Germany\n",
                               MAX_RECORDS, "US");
    ASSERT_EQ(imported.labels.size(), 7u);
    EXPECT_EQ(imported.labels[0][2], "CEDAR FALLS, IA 5061");
    EXPECT_EQ(imported.report.postcodeMisfits, 5);
    EXPECT_THAT(imported.report.notes, ::testing::ElementsAre("Ann Archer: 5061 is no US postcode",
                                                              "Cy Doe: 1011 is no DE postcode",
                                                              "Ed Poe: 12 is no DE postcode",
                                                              "Flo Moe: 13 is no DE postcode"));
    char text[IMPORT_REPORT_SIZE];
    FormatImportReport(imported.report, text);
    EXPECT_THAT(text, ::testing::HasSubstr("Postcodes not of their country's form, imported as given: 5\n"
                                           "  Ann Archer: 5061 is no US postcode\n"));
}

TEST_F(Addresses, bad_parts_give_a_line_in_the_report_and_lose_nothing) {
    std::string longPostcode(200, '9');
    Imported imported = Import(std::string(CsvHeader) +
                                   "Ann Archer,,Main St 1,Springfield,,12,Atlantis\n"
                                   "Bo Li,,Main St 1,Town,," + longPostcode + ",Germany\n"
                                   "Cy Doe,,,,,,\n",
                               MAX_RECORDS, "DE");
    ASSERT_EQ(imported.labels.size(), 3u);
    // An unknown country keeps the home format, and its line as written; the form of its
    // postcodes is unknown too.
    EXPECT_EQ(imported.labels[0], (Lines{"Ann Archer", "Main St 1", "12 SPRINGFIELD", "Atlantis"}));
    EXPECT_EQ(imported.labels[1][2], "9999999999999999999999999999999999999") << "cut at 37, as any line";
    EXPECT_EQ(imported.labels[2], (Lines{"Cy Doe", "", "", ""}));
    EXPECT_EQ(imported.report.countriesUnknown, 1);
    EXPECT_EQ(imported.report.postcodeMisfits, 1);
    EXPECT_THAT(imported.report.notes, ::testing::ElementsAre("Ann Archer: no country is known as Atlantis",
                                                              "Bo Li: 99999999999999999... is no DE postcode"));
}

TEST_F(Addresses, a_missing_or_damaged_address_data_folder_gives_one_message_and_the_programs_own_formats) {
    struct Damage {
        const char* what;
        std::string file, content;
    };
    std::string big(50 * 1024 * 1024, ' ');
    big[0] = '{';
    for (const Damage& d : std::vector<Damage>{
             {"empty folder", "", ""},
             {"cut JSON", "de.json", "{\"DE\": {\"fmt\": \"%N%n%O%n%A%n%Z %C\", \"na"},
             {"wrong types", "de.json", "{\"DE\": {\"fmt\": 5, \"name\": [\"GERMANY\"]}}"},
             {"not JSON", "de.json", "<html>GERMANY</html>"},
             {"a file of 50 MB", "de.json", big},
             {"no record of its country", "de.json", "{\"AT\": {\"name\": \"AUSTRIA\"}}"},
         }) {
        TempFolder folder;
        if (!d.file.empty()) folder.file(d.file, d.content);
        folder.file("br.json", "{\"BR\": {\"name\": \"BRAZIL\", \"fmt\": \"%N%n%O%n%A%n%C-%S%n%Z\"}}");
        SetAddressDataFolder(folder.path);
        Imported imported = Import(std::string(CsvHeader) + CsvRow(FormatCases[3].address), MAX_RECORDS, "US");
        EXPECT_EQ(imported.labels, (std::vector<Lines>{FormatCases[3].abroad})) << d.what;
        EXPECT_EQ(FindCountry("BR")->name, "BRAZIL") << d.what << ": the rest of the data serves";
        if (d.file.empty()) {
            EXPECT_TRUE(imported.report.dataMessage.empty()) << "a folder of the data without damage says nothing";
        } else {
            EXPECT_THAT(imported.report.dataMessage, ::testing::HasSubstr("(1 of its files; de.json: ")) << d.what;
        }
    }
    TempFolder none;
    SetAddressDataFolder(none.at("not-installed"));
    Imported imported = Import(std::string(CsvHeader) + CsvRow(FormatCases[3].address), MAX_RECORDS, "US");
    EXPECT_EQ(imported.labels, (std::vector<Lines>{FormatCases[3].abroad}));
    EXPECT_THAT(imported.report.dataMessage, ::testing::HasSubstr("are not installed"));
    char text[IMPORT_REPORT_SIZE];
    FormatImportReport(imported.report, text);
    EXPECT_THAT(text, ::testing::EndsWith(imported.report.dataMessage));
}

// An import reads the files of the countries its rows name, not all of the data: a damaged
// file of a country no row names is never read, and says nothing.
TEST_F(Addresses, an_import_reads_the_data_of_its_own_countries_only) {
    TempFolder folder;
    folder.file("fr.json", "<html>FRANCE</html>");
    folder.file("de.json", "{\"DE\": {\"name\": \"GERMANY\", \"fmt\": \"%N%n%O%n%A%n%Z %C\", \"upper\": \"C\"}}");
    SetAddressDataFolder(folder.path);
    Imported imported = Import(std::string(CsvHeader) + CsvRow(FormatCases[3].address), MAX_RECORDS, "US");
    EXPECT_EQ(imported.labels, (std::vector<Lines>{FormatCases[3].abroad}));
    EXPECT_TRUE(imported.report.dataMessage.empty()) << imported.report.dataMessage;
    // Asked for every country, the data reads the rest and says what it could not.
    EXPECT_EQ(DataCountries().size(), 1u);
    EXPECT_THAT(AddressDataMessage(), ::testing::HasSubstr("(1 of its files; fr.json: "));
}

TEST_F(Addresses, countries_are_known_by_their_usual_names) {
    for (auto [text, code] : std::vector<std::pair<std::string, std::string>>{
             {"USA", "US"}, {"U.S.A.", "US"}, {"United States", "US"}, {"united states of america", "US"},
             {"us", "US"}, {"Deutschland", "DE"}, {"Allemagne", "DE"}, {"DEU", "DE"}, {"UK", "GB"},
             {"GB", "GB"}, {"Great Britain", "GB"}, {"Gro\xDF" "britannien", "GB"}, {"\xD6sterreich", "AT"},
             {" the Netherlands ", "NL"}, {"Espa\xF1" "a", "ES"}, {"Brazil", "BR"}, {"C\xF4te d'Ivoire", "CI"},
             {"Atlantis", ""}, {"", ""}, {"XX", ""}}) {
        EXPECT_EQ(CountryCode(text), code) << text;
    }
}

TEST_F(Addresses, the_home_country_comes_from_the_run_the_settings_or_the_locale) {
    TempFolder home;
    setenv("XDG_CONFIG_HOME", home.path.c_str(), 1);
    unsetenv("LC_ALL");
    setenv("LANG", "fr_FR.UTF-8", 1);
    setenv("LC_ADDRESS", "de_AT.UTF-8@euro", 1);
    EXPECT_EQ(HomeCountry(), "AT") << "LC_ADDRESS before LANG";
    unsetenv("LC_ADDRESS");
    EXPECT_EQ(HomeCountry(), "FR");
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(HomeCountry(), "US") << "a locale of no country";
    std::filesystem::create_directories(home.at("quorvane"));
    std::ofstream(home.at("quorvane/settings")) << "stock=Avery L7160\ncountry=ZZ\n";
    EXPECT_EQ(HomeCountry(), "US") << "a country no one knows is not taken";
    ASSERT_TRUE(SaveHomeCountry("NL"));
    EXPECT_EQ(HomeCountry(), "NL");
    std::ifstream in(home.at("quorvane/settings"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "stock=Avery L7160\ncountry=NL\n");
    SetHomeCountryForRun("JP");
    EXPECT_EQ(HomeCountry(), "JP");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("LANG");
}

}  // namespace
