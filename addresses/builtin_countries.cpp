// The program's own formats of the countries most mail goes to, for systems without the
// address data: the same format notation, the parts in capitals (the town, where a country
// says nothing else), the postcode's pattern.
#include "addresses/countries.h"

const std::vector<CountryFormat>& BuiltinCountries() {
    static const std::vector<CountryFormat> countries = {
        {"AT", "AUSTRIA", "%O%n%N%n%A%n%Z %C", "C", "\\d{4}"},
        {"AU", "AUSTRALIA", "%O%n%N%n%A%n%C %S %Z", "CS", "\\d{4}"},
        {"BE", "BELGIUM", "%O%n%N%n%A%n%Z %C", "C", "\\d{4}"},
        {"CA", "CANADA", "%N%n%O%n%A%n%C %S %Z", "ACNOSZ",
         "[ABCEGHJKLMNPRSTVXY]\\d[ABCEGHJ-NPRSTV-Z] ?\\d[ABCEGHJ-NPRSTV-Z]\\d"},
        {"CH", "SWITZERLAND", "%O%n%N%n%A%nCH-%Z %C", "", "\\d{4}"},
        {"DE", "GERMANY", "%N%n%O%n%A%n%Z %C", "C", "\\d{5}"},
        {"DK", "DENMARK", "%N%n%O%n%A%n%Z %C", "C", "\\d{4}"},
        {"ES", "SPAIN", "%N%n%O%n%A%n%Z %C %S", "CS", "\\d{5}"},
        {"FI", "FINLAND", "%O%n%N%n%A%nFI-%Z %C", "C", "\\d{5}"},
        {"FR", "FRANCE", "%O%n%N%n%A%n%Z %C", "CX", "\\d{2} ?\\d{3}"},
        {"GB", "UNITED KINGDOM", "%N%n%O%n%A%n%C%n%Z", "CZ",
         "GIR ?0AA|[A-Z]{1,2}\\d[A-Z\\d]? ?\\d[ABD-HJLNP-UW-Z]{2}|BFPO ?\\d{1,4}"},
        {"IE", "IRELAND", "%N%n%O%n%A%n%D%n%C%n%S %Z", "C", "[\\dA-Z]{3} ?[\\dA-Z]{4}"},
        {"IT", "ITALY", "%N%n%O%n%A%n%Z %C %S", "CS", "\\d{5}"},
        {"JP", "JAPAN", "%N%n%O%n%A, %S%n%Z", "S", "\\d{3}-?\\d{4}"},
        {"LU", "LUXEMBOURG", "%O%n%N%n%A%nL-%Z %C", "C", "\\d{4}"},
        {"NL", "NETHERLANDS", "%O%n%N%n%A%n%Z %C", "C", "\\d{4} ?[A-Z]{2}"},
        {"NO", "NORWAY", "%N%n%O%n%A%n%Z %C", "C", "\\d{4}"},
        {"PL", "POLAND", "%N%n%O%n%A%n%Z %C", "C", "\\d{2}-\\d{3}"},
        {"PT", "PORTUGAL", "%N%n%O%n%A%n%Z %C", "C", "\\d{4}-\\d{3}"},
        {"SE", "SWEDEN", "%O%n%N%n%A%nSE-%Z %C", "C", "\\d{3} ?\\d{2}"},
        {"US", "UNITED STATES", "%N%n%O%n%A%n%C, %S %Z", "CS", "(\\d{5})(?:[ \\-](\\d{4}))?"},
    };
    return countries;
}
