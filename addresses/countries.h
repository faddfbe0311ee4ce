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

// Every country the address data has, by code; empty when it cannot be read. Read when
// first asked for (and again after the folder changed), with AddressDataMessage() saying
// what could not be read.
const std::map<std::string, CountryFormat>& DataCountries();

// `pattern` compiled, once for the run; null for one the library cannot read.
const std::regex* CompiledPattern(const std::string& pattern);
