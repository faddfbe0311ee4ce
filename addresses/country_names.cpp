// Countries found by their code or their name as people write it on an envelope or in an
// address book: the code (two letters or three), the name in English (the address data's),
// or the name in German, French, Spanish, Italian, Dutch or the country's own language.
#include <map>
#include <memory>
#include <regex>

#include "addresses/address_text.h"
#include "addresses/countries.h"

namespace {

struct Alias {
    const char* code;
    const char* names;  // folded (letters alone, lower case, no accents), separated by blanks
};

const Alias Aliases[] = {
    {"US", "usa us unitedstates unitedstatesofamerica america vereinigtestaaten etatsunis estadosunidos "
           "statiuniti verenigdestaten"},
    {"GB", "gbr uk unitedkingdom greatbritain britain england scotland wales northernireland grossbritannien "
           "vereinigteskonigreich royaumeuni angleterre reinounido granbretana regnounito inghilterra "
           "verenigdkoninkrijk engeland"},
    {"DE", "deu germany deutschland allemagne alemania germania duitsland tyskland brd"},
    {"AT", "aut austria osterreich oesterreich autriche oostenrijk osterrike"},
    {"CH", "che switzerland schweiz suisse svizzera suiza zwitserland helvetia sveits"},
    {"FR", "fra france frankreich francia frankrijk frankrike"},
    {"BE", "bel belgium belgien belgique belgie belgica belgio"},
    {"NL", "nld netherlands thenetherlands holland niederlande paysbas paisesbajos paesibassi nederland"},
    {"IT", "ita italy italien italie italia"},
    {"ES", "esp spain spanien espagne espana spagna spanje"},
    {"SE", "swe sweden schweden suede suecia svezia zweden sverige"},
    {"IE", "irl ireland irland irlande irlanda ierland eire republicofireland"},
    {"CA", "can canada kanada"},
    {"AU", "aus australia australien australie"},
    {"JP", "jpn japan japon giappone nippon nihon"},
    {"DK", "dnk denmark danemark danmark dinamarca danimarca denemarken"},
    {"NO", "nor norway norwegen norvege noruega norvegia noorwegen norge"},
    {"FI", "fin finland finnland finlande finlandia suomi"},
    {"LU", "lux luxembourg luxemburg lussemburgo luxemburgo"},
    {"PT", "prt portugal portogallo"},
    {"PL", "pol poland polen pologne polonia polska"},
    {"CZ", "cze czechia czechrepublic tschechien tchequie republiquetcheque chequia cesko"},
    {"GR", "grc greece griechenland grece grecia griekenland"},
    {"HU", "hun hungary ungarn hongrie hungria ungheria hongarije magyarorszag"},
    {"LI", "lie liechtenstein"},
    {"NZ", "nzl newzealand neuseeland nouvellezelande nuevazelanda"},
};

bool InNames(const std::string& folded, const char* names) {
    for (const char* at = names; *at;) {
        const char* end = at;
        while (*end && *end != ' ') ++end;
        if (folded.size() == size_t(end - at) && folded.compare(0, folded.size(), at, folded.size()) == 0) return true;
        at = *end ? end + 1 : end;
    }
    return false;
}

bool IsCode(const std::string& text) {
    return text.size() == 2 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' && text[1] <= 'Z';
}

}  // namespace

const CountryFormat* FindCountry(const std::string& code) {
    if (code.size() != 2) return nullptr;
    if (const CountryFormat* country = DataCountry(code)) return country;
    for (const CountryFormat& country : BuiltinCountries())
        if (country.code == code) return &country;
    return nullptr;
}

std::string CountryCode(const std::string& text) {
    std::string trimmed = UpperText(Trimmed(text));
    if (IsCode(trimmed) && FindCountry(trimmed)) return trimmed;
    std::string folded = FoldedName(trimmed);
    if (folded.empty()) return {};
    for (const Alias& alias : Aliases)
        if (InNames(folded, alias.names)) return alias.code;
    for (const auto& [code, country] : DataCountries())
        if (FoldedName(country.name) == folded) return code;
    for (const CountryFormat& country : BuiltinCountries())
        if (FoldedName(country.name) == folded) return country.code;
    return {};
}

const std::regex* CompiledPattern(const std::string& pattern) {
    // Compiling costs more than matching many times: each pattern once, kept by its text (the
    // same country's may differ between the data and the program's own table).
    static std::map<std::string, std::unique_ptr<std::regex>> compiled;
    auto found = compiled.find(pattern);
    if (found != compiled.end()) return found->second.get();
    std::unique_ptr<std::regex> regex;
    try {
        regex = std::make_unique<std::regex>(pattern);
    } catch (const std::regex_error&) {
        // A pattern the library cannot read checks nothing.
    }
    return compiled.emplace(pattern, std::move(regex)).first->second.get();
}

bool PostcodeFits(const CountryFormat& country, const std::string& postcode) {
    if (country.postcode.empty()) return true;
    // No country's postcode is longer; a long one is no postcode, and is not searched.
    if (postcode.size() > 16) return false;
    const std::regex* pattern = CompiledPattern(country.postcode);
    return !pattern || std::regex_match(UpperText(postcode), *pattern);
}
