// The readers of the two kinds of address list, on text already made UTF-8.
#pragma once

#include "lists/address_list.h"

char FindCsvSeparator(std::string_view text);
ListReadResult ReadCsvList(std::string_view text, AddressList* list);

// Whether the text is a file of vCards (its first line, blanks aside, is BEGIN:VCARD).
bool IsVCardText(std::string_view text);
ListReadResult ReadVCardList(std::string_view text, AddressList* list);

// The columns a vCard is read into, in this order.
enum VCardColumn {
    VCARD_NAME,
    VCARD_ORGANISATION,
    VCARD_ADDRESS_1,  // the address as lines: the label the card carries, or made of its parts
    VCARD_ADDRESS_2,
    VCARD_ADDRESS_3,
    VCARD_STREET,
    VCARD_POSTAL_CODE,
    VCARD_TOWN,
    VCARD_REGION,
    VCARD_COUNTRY,
    VCARD_COLUMNS
};
