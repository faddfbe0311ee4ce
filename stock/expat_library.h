// expat, loaded when the templates are first read: the program maps no library at start-up
// that a dialog most runs never open needs (fontconfig brings it when it starts, too).
#pragma once

#include <expat.h>

struct ExpatLibrary {
    decltype(&::XML_ParserCreate) ParserCreate;
    decltype(&::XML_ParserFree) ParserFree;
    decltype(&::XML_SetUserData) SetUserData;
    decltype(&::XML_SetElementHandler) SetElementHandler;
    decltype(&::XML_Parse) Parse;
    decltype(&::XML_GetErrorCode) GetErrorCode;
    decltype(&::XML_ErrorString) ErrorString;
    decltype(&::XML_GetCurrentLineNumber) GetCurrentLineNumber;
};

// The library, or null when it is not installed (then only the built-in products are offered).
const ExpatLibrary* expat();
