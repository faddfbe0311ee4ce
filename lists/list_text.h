// The characters of address lists: UTF-8 read and written, and the Windows-1252 of labels.
#pragma once

#include <string>
#include <string_view>

#include "lists/address_list.h"

bool IsUtf8(std::string_view text);

// Windows-1252 text (of a label line) as UTF-8.
std::string Utf8FromLabelText(std::string_view text);

// A field as a label keeps it: Windows-1252, where characters the code page lacks become their
// closest letter or are left out (both counted in the report), and line breaks and tabs within
// a field become blanks.
std::string LabelTextFromUtf8(std::string_view text, ImportReport* report);
