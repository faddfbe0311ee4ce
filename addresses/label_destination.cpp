// Where a label already made goes: for printing in postcode order, read back from its lines as
// the address formats write them (the country's name last when it is abroad).
#include <regex>

#include "addresses/address_text.h"
#include "addresses/countries.h"

namespace {

// The country's postcode standing as a word of its own; null where it has no pattern, or
// one the library cannot read.
const std::regex* PostcodeSearch(const CountryFormat& country) {
    if (country.postcode.empty()) return nullptr;
    return CompiledPattern("(^|[^A-Z0-9])(" + country.postcode + ")(?![A-Z0-9])");
}

}  // namespace

LabelDestination DestinationOfLabel(const char* const lines[4], const std::string& home) {
    LabelDestination destination{home, ""};
    int last = 3;
    while (last > 0 && !lines[last][0]) --last;
    if (last >= 1) {
        std::string code = CountryCode(lines[last]);
        if (!code.empty()) {
            destination.country = code;
            --last;
        }
    }
    const CountryFormat* country = FindCountry(destination.country);
    const std::regex* search = country ? PostcodeSearch(*country) : nullptr;
    if (!search) return destination;
    // From the bottom up: the town's line comes after the street's, whose house number could
    // look like a postcode; the first line is the name.
    for (int line = last; line >= 1; --line) {
        std::string text = UpperText(lines[line]);
        std::smatch match;
        if (std::regex_search(text, match, *search)) {
            destination.postcode = match[2].str();
            break;
        }
    }
    return destination;
}
