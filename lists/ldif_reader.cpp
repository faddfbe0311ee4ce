// LDIF (RFC 2849), as Thunderbird exports an address book: entries of "attribute: value" lines
// apart by blank lines, a value in base64 after "::", long lines continued with a blank. An
// entry's name and its home address (or else its work address) make the row a vCard makes.
#include <algorithm>
#include <map>

#include "lists/list_readers.h"
#include "lists/list_text.h"

namespace {

using Entry = std::map<std::string, std::vector<std::string>>;

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower;
}

// The physical line that begins at text[*at], and *at past its end (CR LF or LF).
std::string_view PhysicalLine(std::string_view text, size_t* at) {
    size_t end = text.find('\n', *at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(*at, end - *at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    *at = end < text.size() ? end + 1 : end;
    return line;
}

// The line that begins at text[*at] with the lines that continue it (each begins with one
// blank, which goes), and *at past them.
std::string LogicalLine(std::string_view text, size_t* at) {
    std::string line(PhysicalLine(text, at));
    while (*at < text.size() && text[*at] == ' ') {
        ++*at;
        line += PhysicalLine(text, at);
    }
    return line;
}

int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string DecodeBase64(std::string_view text) {
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        int digit = Base64Digit(c);
        if (digit < 0) continue;
        bits = bits << 6 | unsigned(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += char(bits >> count & 0xFF);
        }
    }
    return bytes;
}

// "attribute: value", "attribute:: base64" or "attribute:< URL" (left out: a program reading
// a list fetches nothing); the attribute in lower case, without its options ("cn;lang-de").
void TakeLine(const std::string& line, Entry* entry) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) return;
    std::string name = Lower(std::string_view(line).substr(0, std::min(colon, line.find(';'))));
    std::string_view value = std::string_view(line).substr(colon + 1);
    std::string text;
    if (!value.empty() && value[0] == '<') return;
    if (!value.empty() && value[0] == ':') {
        text = DecodeBase64(value.substr(1));
        if (!IsUtf8(text)) text = Utf8FromLabelText(text);
    } else {
        size_t first = value.find_first_not_of(' ');
        text = first == std::string_view::npos ? "" : std::string(value.substr(first));
    }
    size_t last = text.find_last_not_of(" \t");
    text.resize(last == std::string::npos ? 0 : last + 1);
    (*entry)[name].push_back(text);
}

std::string First(const Entry& entry, const char* name) {
    auto found = entry.find(name);
    return found == entry.end() || found->second.empty() ? "" : found->second.front();
}

std::string Joined(const std::string& a, const std::string& b) {
    return a.empty() ? b : b.empty() ? a : a + ", " + b;
}

// A mailing list of the address book is no address.
bool IsGroup(const Entry& entry) {
    auto found = entry.find("objectclass");
    if (found == entry.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [](const std::string& c) {
        std::string lower = Lower(c);
        return lower == "groupofnames" || lower == "groupofuniquenames";
    });
}

std::vector<std::string> EntryRow(const Entry& entry) {
    std::string name = First(entry, "cn");
    if (name.empty()) name = First(entry, "displayname");
    if (name.empty()) {
        name = First(entry, "givenname");
        std::string surname = First(entry, "sn");
        if (!surname.empty()) name += (name.empty() ? "" : " ") + surname;
    }
    std::string organisation = First(entry, "o");
    std::string homeStreet = Joined(First(entry, "mozillahomestreet"), First(entry, "mozillahomestreet2"));
    std::string homeTown = First(entry, "mozillahomelocalityname");
    std::string homeRegion = First(entry, "mozillahomestate");
    std::string homeCode = First(entry, "mozillahomepostalcode");
    std::string homeCountry = First(entry, "mozillahomecountryname");
    if (!(homeStreet + homeTown + homeRegion + homeCode + homeCountry).empty())
        return AddressPartsRow(name, organisation, homeStreet, homeCode, homeTown, homeRegion, homeCountry);
    return AddressPartsRow(name, organisation, Joined(First(entry, "street"), First(entry, "mozillaworkstreet2")),
                           First(entry, "postalcode"), First(entry, "l"), First(entry, "st"), First(entry, "c"));
}

// An entry read: kept as a row, or counted; false when the reader is to stop. A group, or what
// came before the first "dn:" (the version line), is no row.
bool EndEntry(Entry* entry, bool* inEntry, size_t end, RowCollector* rows) {
    bool more = true;
    if (*inEntry && !IsGroup(*entry))
        more = rows->Keeping() ? rows->Take(EntryRow(*entry), end) : rows->Count(VCARD_COLUMNS, end);
    entry->clear();
    *inEntry = false;
    return more;
}

}  // namespace

bool IsLdifText(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        std::string line = LogicalLine(text, &at);
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
        std::string lower = Lower(line.substr(0, 8));
        return lower.rfind("dn:", 0) == 0 || lower.rfind("version:", 0) == 0;
    }
    return false;
}

void ReadLdifRows(std::string_view text, size_t from, RowCollector* rows) {
    Entry entry;
    bool inEntry = false;
    size_t at = from;
    while (at < text.size()) {
        size_t start = at;
        std::string line = LogicalLine(text, &at);
        if (line.empty()) {
            if (!EndEntry(&entry, &inEntry, at, rows)) return;
        } else if (line[0] == '#') {
            continue;
        } else if (Lower(line.substr(0, 3)) == "dn:") {
            // An entry without the blank line after it ends where the next begins.
            if (!EndEntry(&entry, &inEntry, start, rows)) return;
            inEntry = true;
        } else if (inEntry && (rows->Keeping() || Lower(line.substr(0, 12)) == "objectclass:")) {
            TakeLine(line, &entry);
        }
    }
    EndEntry(&entry, &inEntry, at, rows);
}
