// Recognising a header row by its column names, and the mapping of columns to label lines
// that a user most likely wants.
#include <algorithm>

#include "lists/address_list.h"
#include "lists/list_readers.h"

namespace {

enum ColumnKind {
    COLUMN_OTHER,
    COLUMN_NAME,
    COLUMN_FIRST_NAME,
    COLUMN_LAST_NAME,
    COLUMN_COMPANY,
    COLUMN_STREET,
    COLUMN_STREET_2,
    COLUMN_POSTAL_CODE,
    COLUMN_TOWN,
    COLUMN_REGION,
    COLUMN_COUNTRY,
    COLUMN_LINE_1,  // "Line 1" to "Line 4", as the program exports them
    COLUMN_LINE_4 = COLUMN_LINE_1 + 3,
};

// Letters and digits only, in lower case: "Postal Code", "postal_code" and "POSTALCODE" agree.
std::string Folded(const std::string& name) {
    std::string folded;
    for (unsigned char c : name) {
        if (c >= 'A' && c <= 'Z') folded += char(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80) folded += char(c);
    }
    return folded;
}

// The last word of a name, folded: "Business Postal Code" ends in "postalcode" as well as in
// "code", so the endings are tried on the folded tail of whole words.
bool EndsInWords(const std::string& name, const std::string& folded, const std::string& ending) {
    if (folded.size() < ending.size() || folded.compare(folded.size() - ending.size(), ending.size(), ending) != 0)
        return false;
    // The ending must begin a word of the name: "Georgetown" is no town column.
    size_t letters = 0;
    for (size_t i = name.size(); i-- > 0;) {
        unsigned char c = (unsigned char)name[i];
        bool part = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80;
        if (part) ++letters;
        if (letters == ending.size()) {
            unsigned char before = i > 0 ? (unsigned char)name[i - 1] : ' ';
            bool joined = (before >= 'a' && before <= 'z') || before >= 0x80;
            return !joined || (c >= 'A' && c <= 'Z');
        }
    }
    return false;
}

// A run of three digits is a postal code or a house number: data, not a column's name.
bool HasDigitRun(const std::string& text) {
    int run = 0;
    for (char c : text) {
        run = (c >= '0' && c <= '9') ? run + 1 : 0;
        if (run >= 3) return true;
    }
    return false;
}

struct KnownName {
    const char* name;
    ColumnKind kind;
};

// Names matched whole.
const KnownName WholeNames[] = {
    {"name", COLUMN_NAME},           {"fullname", COLUMN_NAME},        {"displayname", COLUMN_NAME},
    {"contact", COLUMN_NAME},        {"contactname", COLUMN_NAME},     {"recipient", COLUMN_NAME},
    {"addressee", COLUMN_NAME},      {"firstname", COLUMN_FIRST_NAME}, {"givenname", COLUMN_FIRST_NAME},
    {"forename", COLUMN_FIRST_NAME}, {"first", COLUMN_FIRST_NAME},     {"vorname", COLUMN_FIRST_NAME},
    {"pr\xc3\xa9nom", COLUMN_FIRST_NAME}, {"prenom", COLUMN_FIRST_NAME}, {"lastname", COLUMN_LAST_NAME},
    {"surname", COLUMN_LAST_NAME},   {"familyname", COLUMN_LAST_NAME}, {"last", COLUMN_LAST_NAME},
    {"nachname", COLUMN_LAST_NAME},  {"nom", COLUMN_LAST_NAME},        {"company", COLUMN_COMPANY},
    {"organisation", COLUMN_COMPANY}, {"organization", COLUMN_COMPANY}, {"firma", COLUMN_COMPANY},
    {"address", COLUMN_STREET},      {"address1", COLUMN_STREET},      {"addressline1", COLUMN_STREET},
    {"streetaddress", COLUMN_STREET}, {"adresse", COLUMN_STREET},      {"stra\xc3\x9f" "e", COLUMN_STREET},
    {"strasse", COLUMN_STREET},      {"address2", COLUMN_STREET_2},    {"addressline2", COLUMN_STREET_2},
    {"plz", COLUMN_POSTAL_CODE},     {"postleitzahl", COLUMN_POSTAL_CODE}, {"codepostal", COLUMN_POSTAL_CODE},
    {"ort", COLUMN_TOWN},            {"stadt", COLUMN_TOWN},           {"ville", COLUMN_TOWN},
    {"locality", COLUMN_TOWN},       {"land", COLUMN_COUNTRY},         {"pays", COLUMN_COUNTRY},
    {"line1", COLUMN_LINE_1},        {"line2", ColumnKind(COLUMN_LINE_1 + 1)},
    {"line3", ColumnKind(COLUMN_LINE_1 + 2)}, {"line4", COLUMN_LINE_4},
};

// Names matched at the end, so that "Business Street" and "Address 1 - City" count too.
const KnownName NameEndings[] = {
    {"countryregion", COLUMN_COUNTRY},
    {"street", COLUMN_STREET},        {"street2", COLUMN_STREET_2},    {"postalcode", COLUMN_POSTAL_CODE},
    {"postcode", COLUMN_POSTAL_CODE}, {"zipcode", COLUMN_POSTAL_CODE}, {"zip", COLUMN_POSTAL_CODE},
    {"city", COLUMN_TOWN},            {"town", COLUMN_TOWN},           {"state", COLUMN_REGION},
    {"region", COLUMN_REGION},        {"province", COLUMN_REGION},     {"county", COLUMN_REGION},
    {"country", COLUMN_COUNTRY},
};

ColumnKind KindOf(const std::string& name) {
    std::string folded = Folded(name);
    if (folded.empty()) return COLUMN_OTHER;
    for (const KnownName& known : WholeNames)
        if (folded == known.name) return known.kind;
    for (const KnownName& known : NameEndings)
        if (EndsInWords(name, folded, known.name)) return known.kind;
    return COLUMN_OTHER;
}

// The first column of each kind.
std::vector<int> FirstOfEachKind(const std::vector<std::string>& header) {
    std::vector<int> first(COLUMN_LINE_4 + 1, -1);
    for (int i = 0; i < int(header.size()); ++i) {
        ColumnKind kind = KindOf(header[i]);
        if (kind != COLUMN_OTHER && first[kind] < 0) first[kind] = i;
    }
    return first;
}

std::vector<int> Present(std::initializer_list<int> columns) {
    std::vector<int> present;
    for (int c : columns)
        if (c >= 0) present.push_back(c);
    return present;
}

ColumnMapping MappingFromHeader(const std::vector<std::string>& header) {
    std::vector<int> first = FirstOfEachKind(header);
    ColumnMapping mapping;
    mapping.header = true;
    if (first[COLUMN_LINE_1] >= 0) {
        for (int line = 0; line < 4; ++line) mapping.line[line] = Present({first[COLUMN_LINE_1 + line]});
        return mapping;
    }
    mapping.line[0] = first[COLUMN_NAME] >= 0 ? std::vector<int>{first[COLUMN_NAME]}
                                              : Present({first[COLUMN_FIRST_NAME], first[COLUMN_LAST_NAME]});
    int company = first[COLUMN_COMPANY];
    if (mapping.line[0].empty() && company >= 0) {
        mapping.line[0] = {company};
        company = -1;
    }
    if (mapping.line[0].empty()) mapping.line[0] = {0};

    // The address takes the three lines left; with more parts than that, the second street
    // line goes first, then the country, then the company.
    std::vector<std::vector<int>> parts;
    std::vector<int> town = Present({first[COLUMN_POSTAL_CODE], first[COLUMN_TOWN], first[COLUMN_REGION]});
    for (std::vector<int> part : {Present({company}), Present({first[COLUMN_STREET]}),
                                  Present({first[COLUMN_STREET_2]}), town, Present({first[COLUMN_COUNTRY]})})
        parts.push_back(part);
    for (int dropped : {2, 4, 0}) {
        int count = int(std::count_if(parts.begin(), parts.end(), [](auto& p) { return !p.empty(); }));
        if (count <= 3) break;
        parts[dropped].clear();
    }
    int line = 1;
    for (const std::vector<int>& part : parts)
        if (!part.empty()) mapping.line[line++] = part;
    return mapping;
}

}  // namespace

// A row names columns when two of its cells (or all, for a row of one) are names of address
// columns and none holds the digits of an address.
bool LooksLikeHeader(const std::vector<std::string>& row) {
    int known = 0;
    int filled = 0;
    for (const std::string& cell : row) {
        if (HasDigitRun(cell)) return false;
        if (!Folded(cell).empty()) ++filled;
        if (KindOf(cell) != COLUMN_OTHER) ++known;
    }
    return known >= 2 || (known >= 1 && known == filled);
}

ColumnMapping GuessColumnMapping(const AddressList& list) {
    ColumnMapping mapping;
    if (!list.columnNames.empty()) {
        mapping.line[0] = {VCARD_NAME};
        mapping.line[1] = {VCARD_ADDRESS_1};
        mapping.line[2] = {VCARD_ADDRESS_2};
        mapping.line[3] = {VCARD_ADDRESS_3};
        return mapping;
    }
    if (!list.rows.empty() && LooksLikeHeader(list.rows[0])) return MappingFromHeader(list.rows[0]);
    for (int line = 0; line < 4 && line < list.columns; ++line) mapping.line[line] = {line};
    return mapping;
}
