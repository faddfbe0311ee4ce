// vCards as contacts programs export them (versions 2.1 to 4.0): folded lines, quoted-printable
// values, a name from FN or N, an address from ADR (or its LABEL) or from LABEL.
#include <algorithm>

#include "lists/list_readers.h"
#include "lists/list_text.h"
#include <translate.h>

namespace {

// What ParseProperty makes of one joined line. "item1.ADR;TYPE=home:;;5 Elm Rd" gives the name
// "ADR", the one parameter "TYPE=home" and the value ";;5 Elm Rd". A line with no colon leaves the
// name empty, which TakeProperty passes over.
struct Property {
    std::string name;                 // upper case, without a group
    std::vector<std::string> params;  // as written: "TYPE=home", "QUOTED-PRINTABLE"
    std::string value;                // as written, still escaped
};

// What has been read between BEGIN and END. adr stays escaped until CardRow splits it, since
// unescaping it sooner would make an escaped ';' look like the end of a component; the other
// strings are already plain text.
struct Card {
    std::string name, structuredName, organisation;
    std::string adr, adrLabel, label;  // the preferred (else the first) of each
    bool adrPreferred = false, labelPreferred = false;
};

// Changes ASCII letters only, so the bytes of longer UTF-8 characters pass through untouched.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    // Without this return, substr would be given npos as its start and throw.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Splits at `separator` outside double quotes.
std::vector<std::string> SplitOutsideQuotes(const std::string& text, char separator) {
    // There is one part from the start, so even empty text gives a result whose first element
    // ParseProperty can read.
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (c == separator && !quoted) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

// Matches both the bare form, "QUOTED-PRINTABLE", and "ENCODING=QUOTED-PRINTABLE". The wanted word
// must be given in upper case, because only the parameter is converted.
bool HasParam(const Property& p, const char* wanted) {
    for (const std::string& param : p.params) {
        std::string upper = Upper(param);
        if (upper == wanted || upper == std::string("ENCODING=") + wanted) return true;
    }
    return false;
}

// Accepts a bare "PREF", "PREF=" with whatever number, and "pref" within a TYPE list such as
// "TYPE=home,pref". The number is not compared: PREF=2 counts as much as PREF=1.
bool IsPreferred(const Property& p) {
    for (const std::string& param : p.params) {
        std::string upper = Upper(param);
        if (upper == "PREF" || upper.rfind("PREF=", 0) == 0 ||
            (upper.rfind("TYPE=", 0) == 0 && upper.find("PREF") != std::string::npos))
            return true;
    }
    return false;
}

// The first parameter of that name wins, and one pair of enclosing quotes is taken off. The result
// is "" both when the parameter is absent and when it is empty.
std::string ParamValue(const Property& p, const char* wanted) {
    size_t length = std::char_traits<char>::length(wanted);
    for (const std::string& param : p.params)
        if (Upper(param.substr(0, length)) == wanted && param.size() > length && param[length] == '=') {
            std::string value = param.substr(length + 1);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
    return "";
}

// Where the value begins: after the first ':' outside quotes; npos for a line without one.
size_t ValueColon(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ':' && !quoted) return i;
    }
    return std::string_view::npos;
}

// The line is taken apart in place: a value of megabytes is never copied.
Property ParseProperty(std::string line) {
    Property p;
    size_t colon = ValueColon(line);
    if (colon == std::string::npos) return p;
    std::vector<std::string> head = SplitOutsideQuotes(line.substr(0, colon), ';');
    std::string name = Upper(Trim(head[0]));
    size_t dot = name.rfind('.');
    p.name = dot == std::string::npos ? name : name.substr(dot + 1);
    p.params.assign(head.begin() + 1, head.end());
    line.erase(0, colon + 1);
    p.value = std::move(line);
    return p;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Works on bytes, not characters: "=C3=A9" becomes the two bytes of one UTF-8 letter. An '='
// without two hex digits after it is kept as it stands, unless it is the last character.
std::string DecodeQuotedPrintable(const std::string& value) {
    std::string bytes;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '=' && i + 2 < value.size() && HexDigit(value[i + 1]) >= 0 && HexDigit(value[i + 2]) >= 0) {
            bytes += char(HexDigit(value[i + 1]) * 16 + HexDigit(value[i + 2]));
            i += 2;
        } else if (value[i] == '=' && i + 1 == value.size()) {
            // A soft line break that ended the value.
        } else {
            bytes += value[i];
        }
    }
    return bytes;
}

// The value as text: quoted-printable decoded, and bytes of a charset other than UTF-8 made
// UTF-8 (the rest of the file was already).
std::string DecodedValue(const Property& p) {
    if (!HasParam(p, "QUOTED-PRINTABLE")) return p.value;
    std::string bytes = DecodeQuotedPrintable(p.value);
    // The bytes are tested instead of reading a CHARSET parameter, so a card that names none is
    // handled as well.
    return IsUtf8(bytes) ? bytes : Utf8FromLabelText(bytes);
}

// The components of a structured value (split at unescaped ';'), each unescaped; several
// values of one component (split at unescaped ',') are joined with ", ".
std::vector<std::string> Components(const std::string& value) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            // Taking the escaped character here keeps it from the tests below: "Smith\, Jr;Ann"
            // gives "Smith, Jr" and "Ann". A backslash that ends the value has nothing to escape
            // and is kept.
            char next = value[++i];
            parts.back() += (next == 'n' || next == 'N') ? '\n' : next;
        } else if (c == ';') {
            parts.emplace_back();
        } else if (c == ',') {
            parts.back() += ", ";
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// For values that are a single text. It unescapes as Components does, but a bare ';' or ',' is
// ordinary text here and splits nothing.
std::string TextValue(const std::string& value) {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            char next = value[++i];
            text += (next == 'n' || next == 'N') ? '\n' : next;
        } else {
            text += value[i];
        }
    }
    return text;
}

// A parameter value's line breaks, written "\n" (as RFC 6350's examples do) or "^n" (RFC 6868).
std::string ParamText(const std::string& value) {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        // Zero at the end of the value, so a final '\' or '^' matches none of the pairs below and
        // is copied as it is.
        char next = i + 1 < value.size() ? value[i + 1] : 0;
        if (value[i] == '\\' && (next == 'n' || next == 'N')) text += '\n', ++i;
        else if (value[i] == '\\' && next) text += next, ++i;
        else if (value[i] == '^' && next == 'n') text += '\n', ++i;
        else if (value[i] == '^' && next == '\'') text += '"', ++i;
        else if (value[i] == '^' && next == '^') text += '^', ++i;
        else text += value[i];
    }
    return text;
}

// Puts the separator only between parts that have text: {"Dr", "", "Smith"} joined with a blank
// gives "Dr Smith", with no double blank.
std::string JoinNonEmpty(std::initializer_list<std::string> parts, const char* between) {
    std::string joined;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!joined.empty()) joined += between;
        joined += part;
    }
    return joined;
}

// Copies the properties a row needs into the card and ignores the rest. For FN, N and ORG the last
// one read wins. For ADR and LABEL the first one stays until a preferred one comes, and the first
// preferred one then stays for good.
void TakeProperty(const Property& p, Card* card) {
    if (p.name == "FN") {
        card->name = TextValue(DecodedValue(p));
    } else if (p.name == "N") {
        std::vector<std::string> n = Components(DecodedValue(p));
        // A card may write fewer components than five, so the vector is filled up before it is
        // indexed. N holds family, given, additional, prefix and suffix in that order:
        // "Smith;Ann;;Dr;" becomes "Dr Ann Smith".
        n.resize(5);
        card->structuredName = JoinNonEmpty({n[3], n[1], n[2], n[0], n[4]}, " ");
    } else if (p.name == "ORG") {
        std::vector<std::string> org = Components(DecodedValue(p));
        // Only the organisation's own name is kept; the units that may follow it are left out.
        card->organisation = org[0];
    } else if (p.name == "ADR") {
        bool preferred = IsPreferred(p);
        bool have = !card->adr.empty() || !card->adrLabel.empty();
        if (have && (!preferred || card->adrPreferred)) return;
        card->adr = DecodedValue(p);
        // Set together with adr, even when empty, so that the label of an earlier address is not
        // left beside the value of a later one.
        card->adrLabel = ParamText(ParamValue(p, "LABEL"));
        card->adrPreferred = preferred;
    } else if (p.name == "LABEL") {
        bool preferred = IsPreferred(p);
        if (!card->label.empty() && (!preferred || card->labelPreferred)) return;
        card->label = TextValue(DecodedValue(p));
        card->labelPreferred = preferred;
    }
}

// The lines of an address label; a first line that repeats the name is not the address.
std::vector<std::string> LabelLines(const std::string& label, const std::string& name) {
    std::vector<std::string> lines;
    size_t start = 0;
    // "<=" lets the text after the last break through, even when it is empty; the empty lines this
    // leaves at the end are removed below.
    while (start <= label.size()) {
        size_t end = label.find('\n', start);
        if (end == std::string::npos) end = label.size();
        lines.push_back(label.substr(start, end - start));
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (!lines.empty() && !name.empty() && lines.front() == name) lines.erase(lines.begin());
    // A label of more lines than a label has room for keeps them all on its last line.
    while (lines.size() > 3) {
        // Five lines a, b, c, d, e become "a", "b" and "c, d, e", one line being drawn in on each
        // pass.
        lines[2] = JoinNonEmpty({lines[2], lines[3]}, ", ");
        lines.erase(lines.begin() + 3);
    }
    lines.resize(3);
    return lines;
}

// Fills the separate address columns from ADR's components and the three address lines from a
// label, or from those components when there is none. With "12;Flat 3;5 Elm Rd;Leeds;;LS1;UK" the
// street is "5 Elm Rd, Flat 3, PO Box 12" and the second address line "LS1 Leeds".
std::vector<std::string> CardRow(const Card& card) {
    std::vector<std::string> row(VCARD_COLUMNS);
    row[VCARD_NAME] = card.name.empty() ? card.structuredName : card.name;
    row[VCARD_ORGANISATION] = card.organisation;
    std::vector<std::string> adr = Components(card.adr);
    // A short or empty ADR still has to answer for all seven indexes used below.
    adr.resize(7);
    row[VCARD_STREET] = JoinNonEmpty({adr[2], adr[1], adr[0].empty() ? "" : "PO Box " + adr[0]}, ", ");
    row[VCARD_TOWN] = adr[3];
    row[VCARD_REGION] = adr[4];
    row[VCARD_POSTAL_CODE] = adr[5];
    row[VCARD_COUNTRY] = adr[6];
    // ADR's own label comes first. A separate LABEL property counts only when the card has no ADR
    // value, since it could belong to another address.
    std::string label = !card.adrLabel.empty() ? card.adrLabel : card.adr.empty() ? card.label : "";
    std::vector<std::string> lines =
        !label.empty() ? LabelLines(label, row[VCARD_NAME])
                       : std::vector<std::string>{row[VCARD_STREET],
                                                  JoinNonEmpty({adr[5], adr[3], adr[4]}, " "), adr[6]};
    // Lines left empty in the middle close up, unless the card's own label has them so.
    if (label.empty()) lines.erase(std::remove(lines.begin(), lines.end(), ""), lines.end());
    // Closing up may have left fewer than three lines, and all three are read next.
    lines.resize(3);
    row[VCARD_ADDRESS_1] = lines[0];
    row[VCARD_ADDRESS_2] = lines[1];
    row[VCARD_ADDRESS_3] = lines[2];
    return row;
}

// The physical line that begins at text[*at], and *at past its end (CR LF, CR or LF).
std::string_view PhysicalLine(std::string_view text, size_t* at) {
    size_t end = text.find_first_of("\r\n", *at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(*at, end - *at);
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    *at = end < text.size() ? end + 1 : end;
    return line;
}

// Whether a property's parameters (what comes before its first ':' outside quotes) say
// quoted-printable: its value alone can never say so.
bool IsQuotedPrintableLine(std::string_view line) {
    size_t colon = ValueColon(line);
    return colon != std::string_view::npos && HasParam(ParseProperty(std::string(line.substr(0, colon + 1))), "QUOTED-PRINTABLE");
}

// The content line that begins at text[*at], unfolded, and *at past it. Folded lines go on
// with a blank or a tab; a quoted-printable value goes on past a line that ends in '='. Each
// byte is looked at a fixed number of times, however long the line.
std::string ContentLine(std::string_view text, size_t* at) {
    std::string line(PhysicalLine(text, at));
    while (*at < text.size() && (text[*at] == ' ' || text[*at] == '\t')) {
        ++*at;
        line += PhysicalLine(text, at);
    }
    if (line.empty() || line.back() != '=' || !IsQuotedPrintableLine(line)) return line;
    while (!line.empty() && line.back() == '=' && *at < text.size()) {
        line.pop_back();
        line += PhysicalLine(text, at);
    }
    return line;
}

// The content line that begins at text[*at], skipped as ContentLine reads it, for a card that
// is only counted: its first physical line, enough to tell BEGIN and END.
std::string_view SkipContentLine(std::string_view text, size_t* at) {
    std::string_view first = PhysicalLine(text, at), last = first;
    while (*at < text.size() && (text[*at] == ' ' || text[*at] == '\t')) {
        ++*at;
        last = PhysicalLine(text, at);
    }
    if (last.empty() || last.back() != '=' || !IsQuotedPrintableLine(first)) return first;
    while (!last.empty() && last.back() == '=' && *at < text.size()) last = PhysicalLine(text, at);
    return first;
}

// A card read: kept as a row, or counted; false when the reader is to stop.
bool EndCard(const Card& card, size_t end, RowCollector* rows) {
    return rows->Keeping() ? rows->Take(CardRow(card), end) : rows->Count(VCARD_COLUMNS, end);
}

// A vCard component escaped: its backslashes, commas and semicolons.
std::string Component(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\' || c == ',' || c == ';') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

// Looks at the first line that isn't blank and at nothing after it; ReadAddressList reads the text
// as CSV when this is false.
bool IsVCardText(std::string_view text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    size_t end = text.find_first_of("\r\n", first);
    std::string line(text.substr(first, end == std::string_view::npos ? std::string_view::npos : end - first));
    return Upper(Trim(line)) == "BEGIN:VCARD";
}

std::vector<std::string> VCardColumnNames() {
    // Matched against the known names of columns, so English here; the import dialog shows
    // them in the user's language.
    return {N_("Name"),   N_("Organisation"), N_("Address line 1"), N_("Address line 2"), N_("Address line 3"),
            N_("Street"), N_("Postal code"),  N_("Town"),           N_("Region"),         N_("Country")};
}

std::vector<std::string> AddressPartsRow(const std::string& name, const std::string& organisation,
                                         const std::string& street, const std::string& postalCode,
                                         const std::string& town, const std::string& region,
                                         const std::string& country) {
    Card card;
    card.name = name;
    card.organisation = organisation;
    std::string adr = ";;" + Component(street) + ";" + Component(town) + ";" + Component(region) + ";" +
                      Component(postalCode) + ";" + Component(country);
    if (adr.find_first_not_of(';') != std::string::npos) card.adr = adr;
    return CardRow(card);
}

void ReadVCardRows(std::string_view text, size_t from, RowCollector* rows) {
    bool inCard = false;
    Card card;
    size_t at = from;
    while (at < text.size()) {
        size_t start = at;
        Property p = ParseProperty(rows->Keeping() ? ContentLine(text, &at) : std::string(SkipContentLine(text, &at)));
        if (p.name == "BEGIN" && Upper(Trim(p.value)) == "VCARD") {
            // A card that never ended ends where the next begins.
            if (inCard && !EndCard(card, start, rows)) return;
            inCard = true;
            card = Card();
        } else if (p.name == "END" && Upper(Trim(p.value)) == "VCARD") {
            if (inCard && !EndCard(card, at, rows)) return;
            inCard = false;
        } else if (inCard && rows->Keeping()) {
            TakeProperty(p, &card);
        }
    }
    // A file cut short keeps the card it ends in: what was read of it shows in the preview.
    if (inCard) EndCard(card, at, rows);
}
