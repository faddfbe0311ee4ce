// vCards as contacts programs export them (versions 2.1 to 4.0): folded lines, quoted-printable
// values, a name from FN or N, an address from ADR (or its LABEL) or from LABEL.
#include <algorithm>

#include "lists/list_readers.h"
#include "lists/list_text.h"

namespace {

struct Property {
    std::string name;                 // upper case, without a group
    std::vector<std::string> params;  // as written: "TYPE=home", "QUOTED-PRINTABLE"
    std::string value;                // as written, still escaped
};

struct Card {
    std::string name, structuredName, organisation;
    std::string adr, adrLabel, label;  // the preferred (else the first) of each
    bool adrPreferred = false, labelPreferred = false;
};

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> PhysicalLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

// Splits at `separator` outside double quotes.
std::vector<std::string> SplitOutsideQuotes(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (c == separator && !quoted) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

bool HasParam(const Property& p, const char* wanted) {
    for (const std::string& param : p.params) {
        std::string upper = Upper(param);
        if (upper == wanted || upper == std::string("ENCODING=") + wanted) return true;
    }
    return false;
}

bool IsPreferred(const Property& p) {
    for (const std::string& param : p.params) {
        std::string upper = Upper(param);
        if (upper == "PREF" || upper.rfind("PREF=", 0) == 0 ||
            (upper.rfind("TYPE=", 0) == 0 && upper.find("PREF") != std::string::npos))
            return true;
    }
    return false;
}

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

Property ParseProperty(const std::string& line) {
    Property p;
    std::vector<std::string> head;
    size_t colon = std::string::npos;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string::npos) return p;
    head = SplitOutsideQuotes(line.substr(0, colon), ';');
    std::string name = Upper(Trim(head[0]));
    size_t dot = name.rfind('.');
    p.name = dot == std::string::npos ? name : name.substr(dot + 1);
    p.params.assign(head.begin() + 1, head.end());
    p.value = line.substr(colon + 1);
    return p;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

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
    return IsUtf8(bytes) ? bytes : Utf8FromLabelText(bytes);
}

// The components of a structured value (split at unescaped ';'), each unescaped; several
// values of one component (split at unescaped ',') are joined with ", ".
std::vector<std::string> Components(const std::string& value) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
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

std::string JoinNonEmpty(std::initializer_list<std::string> parts, const char* between) {
    std::string joined;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!joined.empty()) joined += between;
        joined += part;
    }
    return joined;
}

void TakeProperty(const Property& p, Card* card) {
    if (p.name == "FN") {
        card->name = TextValue(DecodedValue(p));
    } else if (p.name == "N") {
        std::vector<std::string> n = Components(DecodedValue(p));
        n.resize(5);
        card->structuredName = JoinNonEmpty({n[3], n[1], n[2], n[0], n[4]}, " ");
    } else if (p.name == "ORG") {
        std::vector<std::string> org = Components(DecodedValue(p));
        card->organisation = org[0];
    } else if (p.name == "ADR") {
        bool preferred = IsPreferred(p);
        bool have = !card->adr.empty() || !card->adrLabel.empty();
        if (have && (!preferred || card->adrPreferred)) return;
        card->adr = DecodedValue(p);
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
        lines[2] = JoinNonEmpty({lines[2], lines[3]}, ", ");
        lines.erase(lines.begin() + 3);
    }
    lines.resize(3);
    return lines;
}

// The card's address as its parts, with its own label's lines where it carries one: the
// address is laid out by its country's format when the labels are made.
std::vector<std::string> CardRow(const Card& card) {
    std::vector<std::string> row(CARD_COLUMNS);
    row[ADDRESS_NAME] = card.name.empty() ? card.structuredName : card.name;
    row[ADDRESS_ORGANISATION] = card.organisation;
    // ADR: post office box; extended address (an apartment, a suite); street; locality;
    // region; postal code; country.
    std::vector<std::string> adr = Components(card.adr);
    adr.resize(7);
    row[ADDRESS_STREET] = adr[2];
    row[ADDRESS_STREET_2] = JoinNonEmpty({adr[1], adr[0].empty() ? "" : "PO Box " + adr[0]}, ", ");
    if (row[ADDRESS_STREET].empty()) std::swap(row[ADDRESS_STREET], row[ADDRESS_STREET_2]);
    row[ADDRESS_TOWN] = adr[3];
    row[ADDRESS_REGION] = adr[4];
    row[ADDRESS_POSTCODE] = adr[5];
    row[ADDRESS_COUNTRY] = adr[6];
    std::string label = !card.adrLabel.empty() ? card.adrLabel : card.adr.empty() ? card.label : "";
    if (!label.empty()) {
        std::vector<std::string> lines = LabelLines(label, row[ADDRESS_NAME]);
        for (int line = 0; line < 3; ++line) row[size_t(CARD_LABEL_1 + line)] = lines[size_t(line)];
    }
    return row;
}

}  // namespace

std::vector<std::string> CardColumnNames() {
    return {"Name",   "Organisation", "Street",  "Street 2",     "Town",        "Region",
            "Postal code", "Country", "Label line 1", "Label line 2", "Label line 3"};
}

bool IsVCardText(std::string_view text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    size_t end = text.find_first_of("\r\n", first);
    std::string line(text.substr(first, end == std::string_view::npos ? std::string_view::npos : end - first));
    return Upper(Trim(line)) == "BEGIN:VCARD";
}

ListReadResult ReadVCardList(std::string_view text, AddressList* list) {
    list->separator = 0;
    list->columnNames = CardColumnNames();
    list->rows.clear();

    std::vector<std::string> lines = PhysicalLines(text);
    bool inCard = false;
    Card card;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // Folded lines go on with a blank or a tab; a quoted-printable value goes on past a
        // line that ends in '='.
        while (i + 1 < lines.size() && !lines[i + 1].empty() && (lines[i + 1][0] == ' ' || lines[i + 1][0] == '\t'))
            line += lines[++i].substr(1);
        while (!line.empty() && line.back() == '=' && i + 1 < lines.size() &&
               Upper(line).find("QUOTED-PRINTABLE") != std::string::npos) {
            line.pop_back();
            line += lines[++i];
        }
        Property p = ParseProperty(line);
        std::string value = Upper(Trim(p.value));
        if (p.name == "BEGIN" && value == "VCARD") {
            if (inCard) list->rows.push_back(CardRow(card));
            inCard = true;
            card = Card();
        } else if (p.name == "END" && value == "VCARD") {
            if (inCard) list->rows.push_back(CardRow(card));
            inCard = false;
        } else if (inCard) {
            TakeProperty(p, &card);
        }
    }
    // A file cut short keeps the card it ends in: what was read of it shows in the preview.
    if (inCard) list->rows.push_back(CardRow(card));
    if (list->rows.empty()) return LIST_EMPTY;
    return LIST_READ;
}
