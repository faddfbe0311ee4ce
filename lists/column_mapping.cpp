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
    COLUMN_MIDDLE_NAME,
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
    COLUMN_KINDS
};

// A column's kind, and the words before the ones that said it: "Home", "Business",
// "Address 1" name one address of the several a contacts program writes.
struct ColumnName {
    ColumnKind kind = COLUMN_OTHER;
    std::string set;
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
    {"pr\xc3\xa9nom", COLUMN_FIRST_NAME}, {"prenom", COLUMN_FIRST_NAME}, {"middlename", COLUMN_MIDDLE_NAME},
    {"additionalname", COLUMN_MIDDLE_NAME}, {"lastname", COLUMN_LAST_NAME},
    {"surname", COLUMN_LAST_NAME},   {"familyname", COLUMN_LAST_NAME}, {"last", COLUMN_LAST_NAME},
    {"nachname", COLUMN_LAST_NAME},  {"nom", COLUMN_LAST_NAME},        {"company", COLUMN_COMPANY},
    {"companyname", COLUMN_COMPANY}, {"organisation", COLUMN_COMPANY}, {"organization", COLUMN_COMPANY},
    {"organisationname", COLUMN_COMPANY}, {"organizationname", COLUMN_COMPANY}, {"firma", COLUMN_COMPANY},
    {"address", COLUMN_STREET},      {"address1", COLUMN_STREET},      {"addressline1", COLUMN_STREET},
    {"streetaddress", COLUMN_STREET}, {"adresse", COLUMN_STREET},      {"stra\xc3\x9f" "e", COLUMN_STREET},
    {"strasse", COLUMN_STREET},      {"address2", COLUMN_STREET_2},    {"addressline2", COLUMN_STREET_2},
    {"plz", COLUMN_POSTAL_CODE},     {"postleitzahl", COLUMN_POSTAL_CODE}, {"codepostal", COLUMN_POSTAL_CODE},
    {"ort", COLUMN_TOWN},            {"stadt", COLUMN_TOWN},           {"ville", COLUMN_TOWN},
    {"locality", COLUMN_TOWN},       {"land", COLUMN_COUNTRY},         {"pays", COLUMN_COUNTRY},
    {"line1", COLUMN_LINE_1},        {"line2", ColumnKind(COLUMN_LINE_1 + 1)},
    {"line3", ColumnKind(COLUMN_LINE_1 + 2)}, {"line4", COLUMN_LINE_4},
};

// Names matched at the end, so that "Business Street", "Home Address" and "Home ZipCode"
// count too; the words before the ending name the address. Longer endings first.
const KnownName NameEndings[] = {
    {"countryregion", COLUMN_COUNTRY}, {"extendedaddress", COLUMN_STREET_2},
    {"address2", COLUMN_STREET_2},     {"street2", COLUMN_STREET_2},     {"address", COLUMN_STREET},
    {"street", COLUMN_STREET},         {"postalcode", COLUMN_POSTAL_CODE}, {"postcode", COLUMN_POSTAL_CODE},
    {"zipcode", COLUMN_POSTAL_CODE},   {"zip", COLUMN_POSTAL_CODE},      {"city", COLUMN_TOWN},
    {"town", COLUMN_TOWN},             {"state", COLUMN_REGION},         {"region", COLUMN_REGION},
    {"province", COLUMN_REGION},       {"county", COLUMN_REGION},        {"country", COLUMN_COUNTRY},
};

ColumnName NameOf(const std::string& name) {
    std::string folded = Folded(name);
    // An e-mail address is no postal one ("E-mail 2 Address").
    if (folded.empty() || folded.find("mail") != std::string::npos) return {};
    for (const KnownName& known : WholeNames)
        if (folded == known.name) return {known.kind, ""};
    // Google's "Address 1 - City" and "Organization 1 - Name": the address, then its part.
    size_t dash = name.find(" - ");
    if (dash != std::string::npos) {
        std::string set = Folded(name.substr(0, dash)), part = Folded(name.substr(dash + 3));
        if (set.rfind("organization", 0) == 0 && part == "name") return {COLUMN_COMPANY, ""};
        if (set.rfind("address", 0) != 0) return {};
        for (const KnownName& known : NameEndings)
            if (part == known.name) return {known.kind, set};
        return {};
    }
    for (const KnownName& known : NameEndings)
        if (EndsInWords(name, folded, known.name))
            return {known.kind, folded.substr(0, folded.size() - std::char_traits<char>::length(known.name))};
    return {};
}

ColumnKind KindOf(const std::string& name) { return NameOf(name).kind; }

std::vector<int> Present(std::initializer_list<int> columns) {
    std::vector<int> present;
    for (int c : columns)
        if (c >= 0) present.push_back(c);
    return present;
}

// The addresses a header names, each the first column of each kind under one set of words,
// in the order the header names them; the first set also takes what no words name.
std::vector<std::vector<int>> AddressSets(const std::vector<std::string>& header) {
    std::vector<std::string> names;
    std::vector<std::vector<int>> sets;
    for (int i = 0; i < int(header.size()); ++i) {
        ColumnName column = NameOf(header[size_t(i)]);
        if (column.kind < COLUMN_STREET || column.kind > COLUMN_COUNTRY) continue;
        size_t set = std::find(names.begin(), names.end(), column.set) - names.begin();
        if (set == names.size()) {
            names.push_back(column.set);
            sets.emplace_back(COLUMN_KINDS, -1);
        }
        if (sets[set][column.kind] < 0) sets[set][column.kind] = i;
    }
    return sets;
}

// The first column of each kind.
std::vector<int> FirstOfEachKind(const std::vector<std::string>& header) {
    std::vector<int> first(COLUMN_KINDS, -1);
    for (int i = 0; i < int(header.size()); ++i) {
        ColumnKind kind = KindOf(header[size_t(i)]);
        if (kind != COLUMN_OTHER && first[kind] < 0) first[kind] = i;
    }
    return first;
}

// The address by country: the full name, else the first and last names; the company; the
// addresses in the header's order.
void AddressesFromHeader(const std::vector<std::string>& header, ColumnMapping* mapping) {
    std::vector<int> first = FirstOfEachKind(header);
    std::vector<std::vector<int>> names;
    if (first[COLUMN_NAME] >= 0) names.push_back({first[COLUMN_NAME]});
    std::vector<int> parts = Present({first[COLUMN_FIRST_NAME], first[COLUMN_MIDDLE_NAME], first[COLUMN_LAST_NAME]});
    if (!parts.empty()) names.push_back(parts);
    std::vector<std::vector<int>> sets = AddressSets(header);
    size_t count = std::max({names.size(), sets.size(), size_t(1)});
    mapping->addresses.assign(count, PartColumns());
    for (size_t i = 0; i < names.size(); ++i) mapping->addresses[i].part[ADDRESS_NAME] = names[i];
    // A list without a name column names its labels by the company.
    if (names.empty()) mapping->addresses[0].part[ADDRESS_NAME] = Present({first[COLUMN_COMPANY]});
    else mapping->addresses[0].part[ADDRESS_ORGANISATION] = Present({first[COLUMN_COMPANY]});
    const std::pair<ColumnKind, AddressPart> kinds[] = {
        {COLUMN_STREET, ADDRESS_STREET}, {COLUMN_STREET_2, ADDRESS_STREET_2}, {COLUMN_TOWN, ADDRESS_TOWN},
        {COLUMN_REGION, ADDRESS_REGION}, {COLUMN_POSTAL_CODE, ADDRESS_POSTCODE}, {COLUMN_COUNTRY, ADDRESS_COUNTRY}};
    for (size_t i = 0; i < sets.size(); ++i)
        for (auto [kind, part] : kinds) mapping->addresses[i].part[part] = Present({sets[i][kind]});
    mapping->byCountry = !sets.empty();
}

// The lines as the user may edit them: name, company, street, the town's parts and the
// country; with more parts than three lines, the second street line goes first, then the
// country, then the company.
void LinesFromHeader(const std::vector<std::string>& header, ColumnMapping* mapping) {
    std::vector<int> first = FirstOfEachKind(header);
    if (first[COLUMN_LINE_1] >= 0) {
        for (int line = 0; line < 4; ++line) mapping->line[line] = Present({first[COLUMN_LINE_1 + line]});
        return;
    }
    mapping->line[0] = first[COLUMN_NAME] >= 0
                           ? std::vector<int>{first[COLUMN_NAME]}
                           : Present({first[COLUMN_FIRST_NAME], first[COLUMN_MIDDLE_NAME], first[COLUMN_LAST_NAME]});
    int company = first[COLUMN_COMPANY];
    if (mapping->line[0].empty() && company >= 0) {
        mapping->line[0] = {company};
        company = -1;
    }
    if (mapping->line[0].empty()) mapping->line[0] = {0};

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
        if (!part.empty()) mapping->line[line++] = part;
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
    mapping.home = HomeCountry();
    if (!list.columnNames.empty()) {
        // Cards: their parts are the columns.
        mapping.byCountry = true;
        mapping.addresses.resize(1);
        for (int p = 0; p < ADDRESS_PARTS; ++p) mapping.addresses[0].part[p] = {p};
        mapping.ownLabel = CARD_LABEL_1;
        mapping.line[0] = {ADDRESS_NAME};
        mapping.line[1] = {ADDRESS_STREET};
        mapping.line[2] = {ADDRESS_POSTCODE, ADDRESS_TOWN};
        mapping.line[3] = {ADDRESS_COUNTRY};
        return mapping;
    }
    if (!list.rows.empty() && LooksLikeHeader(list.rows[0])) {
        mapping.header = true;
        LinesFromHeader(list.rows[0], &mapping);
        // The program's own export is four lines, no address to lay out.
        if (FirstOfEachKind(list.rows[0])[COLUMN_LINE_1] < 0) AddressesFromHeader(list.rows[0], &mapping);
        return mapping;
    }
    for (int line = 0; line < 4 && line < list.columns; ++line) mapping.line[line] = {line};
    return mapping;
}
