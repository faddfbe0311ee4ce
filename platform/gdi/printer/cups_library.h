// The CUPS client library, loaded the first time printing needs it: with the libraries it
// brings (TLS, Kerberos, service discovery) it costs more at start-up than the rest of the
// program, and most runs never print.
#pragma once

#include <cups/cups.h>
#include <cups/pwg.h>

#include <memory>
#include <string>

namespace gdi {

struct CupsLibrary {
    decltype(&::cupsGetDests2) GetDests2;
    decltype(&::cupsFreeDests) FreeDests;
    decltype(&::cupsGetNamedDest) GetNamedDest;
    decltype(&::cupsCopyDestInfo) CopyDestInfo;
    decltype(&::cupsFreeDestInfo) FreeDestInfo;
    decltype(&::cupsGetOption) GetOption;
    decltype(&::cupsAddOption) AddOption;
    decltype(&::cupsFreeOptions) FreeOptions;
    decltype(&::cupsPrintFile) PrintFile;
    decltype(&::cupsLastErrorString) LastErrorString;
    decltype(&::pwgMediaForPWG) MediaForPWG;
    decltype(&::pwgMediaForLegacy) MediaForLegacy;
    decltype(&::pwgMediaForSize) MediaForSize;
    decltype(&::pwgFormatSizeName) FormatSizeName;
    decltype(&::cupsFindDestDefault) FindDestDefault;
    decltype(&::cupsGetDestMediaByName) GetDestMediaByName;
    decltype(&::cupsGetDestMediaBySize) GetDestMediaBySize;
    decltype(&::cupsLastError) LastError;
    decltype(&::ippGetCollection) GetCollection;
    decltype(&::ippFindAttribute) FindAttribute;
    decltype(&::ippGetInteger) GetInteger;
    decltype(&::ippGetString) GetString;
    decltype(&::cupsServer) Server;
    decltype(&::ippPort) Port;
    decltype(&::httpConnect2) Connect;
    decltype(&::httpClose) Close;
    // Deprecated in the headers, still the only way to a queue's PPD.
    http_status_t (*GetPPD3)(http_t* http, const char* name, time_t* modified, char* buffer, size_t size);
};

// The library, or null when it is not installed (then only printing to a file is offered).
const CupsLibrary* cups();

// A destination as the server gave it, given back when the handle goes.
struct DestinationRelease {
    void operator()(cups_dest_t* dest) const;
};
using CupsDestination = std::unique_ptr<cups_dest_t, DestinationRelease>;

// The destination `name` of `instance` ("" for none), or with `name` empty the one CUPS names
// as the default (lpoptions first, then the server's); null when the server does not know it
// or CUPS is not installed.
CupsDestination named_destination(const std::string& name, const std::string& instance);

}  // namespace gdi
