// An address laid out by its destination's format. The format's lines are those of the
// address data ("%N%n%O%n%A%n%C, %S %Z"): %N the name, %O the organisation, %A the street
// lines, %C the town, %S the region, %Z the postcode, %D and %X (district, sorting code) parts a
// list does not have; %n ends a line, and other text is the line's own. A label's first line
// is its name, so the name leads and the organisation follows, whatever order a country's
// format gives them; the street and the town's lines follow in the country's order.
#include "addresses/address_text.h"
#include "addresses/countries.h"

namespace {

// What no format is known for: the town's line as the continent writes it.
const char GenericFormat[] = "%N%n%O%n%A%n%Z %C %S";

// One line of a format: its parts ('A', 'C', ...) and the text between them (part 0).
struct Piece {
    char part;  // 0 for text
    std::string text;
};
using FormatLine = std::vector<Piece>;

std::vector<FormatLine> FormatLines(const std::string& format) {
    std::vector<FormatLine> lines(1);
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            char part = format[++i];
            if (part == 'n') lines.emplace_back();
            else lines.back().push_back({part, ""});
        } else if (!lines.back().empty() && lines.back().back().part == 0) {
            lines.back().back().text += format[i];
        } else {
            lines.back().push_back({0, std::string(1, format[i])});
        }
    }
    return lines;
}

bool HasPart(const FormatLine& line, char part) {
    for (const Piece& piece : line)
        if (piece.part == part) return true;
    return false;
}

// A line's parts with the text between them: the text before a part ("CH-" before the
// postcode, ", " before the state) goes with it; a blank stands between parts that have none.
std::string RenderLine(const FormatLine& line, const std::string values[128]) {
    std::string rendered, pending;
    bool any = false;
    for (const Piece& piece : line) {
        if (piece.part == 0) {
            pending += piece.text;
            continue;
        }
        const std::string& value = values[(unsigned char)piece.part & 127];
        if (value.empty()) {
            pending.clear();  // the text before a part that is not there goes with it
            continue;
        }
        if (any) rendered += pending.empty() ? " " : pending;
        else rendered += pending;
        pending.clear();
        rendered += value;
        any = true;
    }
    if (any && !pending.empty() && pending.find_first_not_of(" ,") != std::string::npos) rendered += pending;
    return Trimmed(rendered);
}

std::string Joined(const std::vector<std::string>& lines, const char* between) {
    std::string joined;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        if (!joined.empty()) joined += between;
        joined += line;
    }
    return joined;
}

}  // namespace

FormattedAddress FormatAddress(const AddressFields& fields, const std::string& home) {
    FormattedAddress result;
    std::string part[ADDRESS_PARTS];
    // The name and the organisation stand as given, blanks and all (a label's first line is
    // its key); the address's parts are trimmed.
    for (int p = 0; p < ADDRESS_PARTS; ++p) part[p] = p <= ADDRESS_ORGANISATION ? fields.part[p] : Trimmed(fields.part[p]);

    const CountryFormat* homeCountry = FindCountry(home);
    const CountryFormat* destination = homeCountry;
    std::string countryLine;
    if (!part[ADDRESS_COUNTRY].empty()) {
        std::string code = CountryCode(part[ADDRESS_COUNTRY]);
        const CountryFormat* named = code.empty() ? nullptr : FindCountry(code);
        if (!named) {
            result.countryUnknown = true;
            countryLine = part[ADDRESS_COUNTRY];
        } else {
            destination = named;
            if (code != home) countryLine = named->name;
        }
    }
    if (destination && !result.countryUnknown) result.country = destination->code;

    std::string format = destination ? destination->format : GenericFormat;
    const std::string upper = destination ? destination->upper : "";
    for (char p : upper) {
        int which = p == 'N' ? ADDRESS_NAME : p == 'O' ? ADDRESS_ORGANISATION : p == 'C' ? ADDRESS_TOWN
                  : p == 'S' ? ADDRESS_REGION : p == 'Z' ? ADDRESS_POSTCODE : -1;
        if (which >= 0) part[which] = UpperText(part[which]);
        if (p == 'A') {
            part[ADDRESS_STREET] = UpperText(part[ADDRESS_STREET]);
            part[ADDRESS_STREET_2] = UpperText(part[ADDRESS_STREET_2]);
        }
    }
    // Where the country is unknown, so is the form of its postcodes.
    if (destination && !result.countryUnknown && !part[ADDRESS_POSTCODE].empty() &&
        !PostcodeFits(*destination, part[ADDRESS_POSTCODE]))
        result.postcodeMisfit = true;

    std::string values[128];
    values['C'] = part[ADDRESS_TOWN];
    values['S'] = part[ADDRESS_REGION];
    values['Z'] = part[ADDRESS_POSTCODE];
    std::vector<std::string> streets;
    for (int p : {ADDRESS_STREET, ADDRESS_STREET_2})
        if (!part[p].empty()) streets.push_back(part[p]);
    // A town the format has no place of its own for is written with the street, as Japan's
    // are; a region it has none for is not written, as the post wants.
    if (format.find("%C") == std::string::npos && !part[ADDRESS_TOWN].empty()) streets.push_back(part[ADDRESS_TOWN]);

    // The street and the town's lines, in the format's order; a street on a line with other
    // parts (Japan's "%A, %S") takes its lines joined.
    std::vector<std::string> streetLines, townLines;
    bool streetSeen = false;
    for (const FormatLine& line : FormatLines(format)) {
        if (HasPart(line, 'N') || HasPart(line, 'O')) continue;
        if (HasPart(line, 'A') && line.size() == 1) {
            streetLines = streets;
            streetSeen = true;
            continue;
        }
        values['A'] = Joined(streets, ", ");
        std::string rendered = RenderLine(line, values);
        if (HasPart(line, 'A')) {
            if (!rendered.empty()) streetLines.push_back(rendered);
            streetSeen = true;
        } else if (!rendered.empty()) {
            (streetSeen ? townLines : streetLines).push_back(rendered);
        }
    }
    if (!streetSeen && !streets.empty()) streetLines.insert(streetLines.begin(), Joined(streets, ", "));

    std::string name = part[ADDRESS_NAME], organisation = part[ADDRESS_ORGANISATION];
    auto count = [&] {
        return int(!name.empty()) + int(!organisation.empty()) + int(streetLines.size() + townLines.size()) +
               int(!countryLine.empty());
    };
    if (count() > 4 && streetLines.size() > 1) {
        streetLines = {Joined(streetLines, ", ")};
        result.folded = true;
    }
    if (count() > 4 && townLines.size() > 1) {
        townLines = {Joined(townLines, " ")};
        result.folded = true;
    }
    if (count() > 4 && !organisation.empty()) {
        organisation.clear();
        result.folded = result.organisationDropped = true;
    }
    for (const std::string* line : {&name, &organisation})
        if (!line->empty()) result.lines.push_back(*line);
    for (const std::string& line : streetLines) result.lines.push_back(line);
    for (const std::string& line : townLines) result.lines.push_back(line);
    if (!countryLine.empty()) result.lines.push_back(countryLine);
    return result;
}
