// The readers of the two kinds of address list, on text already made UTF-8.
#pragma once

#include "lists/address_list.h"

char FindCsvSeparator(std::string_view text);
ListReadResult ReadCsvList(std::string_view text, AddressList* list);

// Whether the text is a file of vCards (its first line, blanks aside, is BEGIN:VCARD).
bool IsVCardText(std::string_view text);
ListReadResult ReadVCardList(std::string_view text, AddressList* list);

// The names of the columns of a list of cards (CardColumn), for the import dialog.
std::vector<std::string> CardColumnNames();
