// Where the countries' formats come from: the address data's files, read once, and the
// program's own table.
#pragma once

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "addresses/addresses.h"

// The built-in formats, sorted by code.
const std::vector<CountryFormat>& BuiltinCountries();

// The address data's record of the country of `code` (two capitals), read when first asked
// for (and again after the folder changed); null when the data has none or it cannot be read,
// which AddressDataMessage() then says.
const CountryFormat* DataCountry(const std::string& code);

// Every country the address data has, by code; empty when it cannot be read. Each file is read
// once, whether asked for here or by DataCountry.
const std::map<std::string, CountryFormat>& DataCountries();

// `pattern` compiled, once for the run; null for one the library cannot read.
const std::regex* CompiledPattern(const std::string& pattern);
