// The CSV files contacts programs export, with their headers as those programs write them:
// each maps to name, organisation, street, town, region, postcode and country by itself.
#include "lists_fixture.h"

namespace {

// Joins the header line of a contacts program to a few made-up rows, imports the result with the
// United States as home country and compares the labels. Columns counts the fields of a header,
// Row builds a row of that width from numbered fields, and Cases pairs the bytes with the expected
// labels for the parameterised test. The field numbers in Cases are positions in these headers, so
// a column added to or removed from a header shifts the numbers after it.
const char Thunderbird[] =
    "First Name,Last Name,Display Name,Nickname,Primary Email,Secondary Email,Screen Name,Work Phone,Home Phone,"
    "Fax Number,Pager Number,Mobile Number,Home Address,Home Address 2,Home City,Home State,Home ZipCode,"
    "Home Country,Work Address,Work Address 2,Work City,Work State,Work ZipCode,Work Country,Job Title,Department,"
    "Organization,Web Page 1,Web Page 2,Birth Year,Birth Month,Birth Day,Custom 1,Custom 2,Custom 3,Custom 4,"
    "Notes,\r\n";

const char Outlook[] =
    "\"Title\",\"First Name\",\"Middle Name\",\"Last Name\",\"Suffix\",\"Company\",\"Department\",\"Job Title\","
    "\"Business Street\",\"Business Street 2\",\"Business Street 3\",\"Business City\",\"Business State\","
    "\"Business Postal Code\",\"Business Country/Region\",\"Home Street\",\"Home Street 2\",\"Home Street 3\","
    "\"Home City\",\"Home State\",\"Home Postal Code\",\"Home Country/Region\",\"Other Street\",\"Other Street 2\","
    "\"Other Street 3\",\"Other City\",\"Other State\",\"Other Postal Code\",\"Other Country/Region\","
    "\"Assistant's Phone\",\"Business Fax\",\"Business Phone\",\"Business Phone 2\",\"Callback\",\"Car Phone\","
    "\"Company Main Phone\",\"Home Fax\",\"Home Phone\",\"Home Phone 2\",\"ISDN\",\"Mobile Phone\",\"Other Fax\","
    "\"Other Phone\",\"Pager\",\"Primary Phone\",\"Radio Phone\",\"TTY/TDD Phone\",\"Telex\",\"Account\","
    "\"Anniversary\",\"Assistant's Name\",\"Billing Information\",\"Birthday\",\"Business Address PO Box\","
    "\"Categories\",\"Children\",\"Directory Server\",\"E-mail Address\",\"E-mail Type\",\"E-mail Display Name\","
    "\"E-mail 2 Address\",\"E-mail 2 Type\",\"E-mail 2 Display Name\",\"E-mail 3 Address\",\"E-mail 3 Type\","
    "\"E-mail 3 Display Name\",\"Gender\",\"Government ID Number\",\"Hobby\",\"Home Address PO Box\",\"Initials\","
    "\"Internet Free Busy\",\"Keywords\",\"Language\",\"Location\",\"Manager's Name\",\"Mileage\",\"Notes\","
    "\"Office Location\",\"Organizational ID Number\",\"Other Address PO Box\",\"Priority\",\"Private\","
    "\"Profession\",\"Referred By\",\"Sensitivity\",\"Spouse\",\"User 1\",\"User 2\",\"User 3\",\"User 4\","
    "\"Web Page\"\r\n";

const char Google[] =
    "Name,Given Name,Additional Name,Family Name,Yomi Name,Given Name Yomi,Additional Name Yomi,Family Name Yomi,"
    "Name Prefix,Name Suffix,Initials,Nickname,Short Name,Maiden Name,Birthday,Gender,Location,Billing Information,"
    "Directory Server,Mileage,Occupation,Hobby,Sensitivity,Priority,Subject,Notes,Language,Photo,Group Membership,"
    "E-mail 1 - Type,E-mail 1 - Value,Phone 1 - Type,Phone 1 - Value,Address 1 - Type,Address 1 - Formatted,"
    "Address 1 - Street,Address 1 - City,Address 1 - PO Box,Address 1 - Region,Address 1 - Postal Code,"
    "Address 1 - Country,Address 1 - Extended Address,Organization 1 - Type,Organization 1 - Name,"
    "Organization 1 - Yomi Name,Organization 1 - Title,Organization 1 - Department,Organization 1 - Symbol,"
    "Organization 1 - Location,Organization 1 - Job Description\n";

// A row of `columns` fields, empty but for those given (1-based, as a spreadsheet counts).
std::string Row(int columns, std::vector<std::pair<int, std::string>> fields) {
    // The fields not named stay empty, as in a real export where most columns are unused.
    std::vector<std::string> row(static_cast<size_t>(columns));
    // Column 13 goes to row[12]. There is no range check, so a number must lie between 1 and
    // columns.
    for (auto& [column, value] : fields) row[size_t(column - 1)] = value;
    std::string text;
    // Values are joined as given, without quoting. One that holds a comma or a line break must
    // bring its own quotes, as Google's formatted address does.
    for (size_t i = 0; i < row.size(); ++i) text += (i ? "," : "") + row[i];
    return text + "\r\n";
}

// Counts commas and adds one, so "Name,Street" gives 2. Quotes are not looked at, which works as
// long as no column name holds a comma. The comma that ends Thunderbird's header counts as one
// more, nameless column.
int Columns(const char* header) {
    int columns = 1;
    for (const char* at = header; *at; ++at) columns += *at == ',';
    return columns;
}

// The bytes are a complete file, header and rows; the labels are in Windows-1252, where \xDC is
// the capital U with dots.
struct ExportCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* program;
    std::string bytes;
    std::vector<Lines> labels;
};

// A label has four lines, which decides what is dropped. Ann's needs no country line, so her
// organisation fits; Dora's name, company, street, town and country would make five, so the
// company goes, and so does Eva's. A second street column is joined to the first with a comma. The
// postcode's place follows the country of the address: after the town and state in the United
// States, before the town in the others.
const std::vector<ExportCase> Cases = {
    {"thunderbird", Thunderbird +
                        // The home address: column 13 on; a work address only for the second.
                        Row(Columns(Thunderbird), {{1, "Ann"}, {2, "Archer"}, {3, "Ann Archer"}, {5, "ann@example.com"},
                                                   {13, "1204 Main Street"}, {15, "Cedar Falls"}, {16, "IA"},
                                                   {17, "50613"}, {18, "USA"}, {27, "Acme"}}) +
                        Row(Columns(Thunderbird), {{1, "Bo"}, {2, "Li"}, {19, "Elm Rd 2"}, {20, "Suite 5"},
                                                   {21, "Oslo"}, {23, "0150"}, {24, "Norway"}}),
     {{"Ann Archer", "Acme", "1204 Main Street", "CEDAR FALLS, IA 50613"},
      {"Bo Li", "Elm Rd 2, Suite 5", "0150 OSLO", "NORWAY"}}},
    {"outlook", Outlook +
                    // A personal contact: no company, a home address; then a business one, abroad,
                    // whose company makes a fifth line.
                    Row(Columns(Outlook), {{2, "Carl"}, {4, "Christ"}, {16, "Marienplatz 8"}, {19, "M\xC3\xBCnchen"},
                                           {21, "80331"}, {22, "Germany"}, {58, "carl@example.de"}}) +
                    Row(Columns(Outlook), {{2, "Dora"}, {3, "M."}, {4, "Dupont"}, {6, "Dupont SA"},
                                           {9, "12 rue de Rivoli"}, {12, "Paris"}, {14, "75001"}, {15, "France"}}),
     {{"Carl Christ", "Marienplatz 8", "80331 M\xDCNCHEN", "GERMANY"},
      {"Dora M. Dupont", "12 rue de Rivoli", "75001 PARIS", "FRANCE"}}},
    {"google", Google +
                   Row(Columns(Google), {{1, "Eva de Vries"}, {2, "Eva"}, {4, "de Vries"}, {34, "Home"},
                                         {35, "\"Damrak 1\n1012 LG Amsterdam\""}, {36, "Damrak 1"}, {37, "Amsterdam"},
                                         {40, "1012 LG"}, {41, "Netherlands"}, {42, "3 hoog"}, {44, "Vries BV"}}),
     {{"Eva de Vries", "Damrak 1, 3 hoog", "1012 LG AMSTERDAM", "NETHERLANDS"}}},
};

// Needs no set-up of its own; it exists to hand one ExportCase to each run of the test.
class ContactExport : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ContactExport, maps_its_columns_without_help) {
    const ExportCase& c = GetParam();
    // With "US" as home, Ann's label carries no country while the foreign ones do. MAX_RECORDS
    // leaves the whole table free, so no row is lost for want of room.
    Imported imported = Import(c.bytes, MAX_RECORDS, "US");
    // Stops here if the file was refused, since a comparison of labels would then only hide the
    // real failure.
    ASSERT_EQ(imported.result, LIST_READ);
    EXPECT_EQ(imported.labels, c.labels);
}

// Makes one test per case. The lambda names it after the program, so a failure shows which header
// was misread and not just an index.
INSTANTIATE_TEST_SUITE_P(Programs, ContactExport, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.program); });

}  // namespace
