/*
 * Looks up the CUPS client functions at run time, so the program can start where the library is
 * absent. The loader fills one table of function pointers and reports success only when the
 * library opens and each listed symbol resolves. Both the lookup of a destination by name and the
 * release of its handle reach CUPS through that table, which cups() hands out.
 */
#include "cups_library.h"

#include "kernel/library_symbols.h"

namespace gdi {

namespace {

bool load(CupsLibrary& c) {
    void* library = kernel::open_library("libcups.so.2");
    if (!library) return false;
    // The chain stops at the first symbol that does not resolve and leaves the later pointers
    // unset, so one missing function makes the whole load fail. A field added to CupsLibrary needs
    // its own line here, or callers would jump through an unset pointer.
    bool all = kernel::resolve(library, "cupsGetDests2", c.GetDests2) && kernel::resolve(library, "cupsFreeDests", c.FreeDests) &&
               kernel::resolve(library, "cupsGetNamedDest", c.GetNamedDest) &&
               kernel::resolve(library, "cupsCopyDestInfo", c.CopyDestInfo) &&
               kernel::resolve(library, "cupsFreeDestInfo", c.FreeDestInfo) &&
               kernel::resolve(library, "cupsGetOption", c.GetOption) && kernel::resolve(library, "cupsAddOption", c.AddOption) &&
               kernel::resolve(library, "cupsFreeOptions", c.FreeOptions) && kernel::resolve(library, "cupsPrintFile", c.PrintFile) &&
               kernel::resolve(library, "cupsLastErrorString", c.LastErrorString) &&
               kernel::resolve(library, "pwgMediaForPWG", c.MediaForPWG) &&
               kernel::resolve(library, "pwgMediaForLegacy", c.MediaForLegacy) &&
               kernel::resolve(library, "pwgMediaForSize", c.MediaForSize) &&
               kernel::resolve(library, "pwgFormatSizeName", c.FormatSizeName) &&
               kernel::resolve(library, "cupsFindDestDefault", c.FindDestDefault) &&
               kernel::resolve(library, "cupsGetDestMediaByName", c.GetDestMediaByName) &&
               kernel::resolve(library, "cupsGetDestMediaBySize", c.GetDestMediaBySize) &&
               kernel::resolve(library, "cupsLastError", c.LastError) &&
               kernel::resolve(library, "ippGetCollection", c.GetCollection) &&
               kernel::resolve(library, "ippFindAttribute", c.FindAttribute) &&
               kernel::resolve(library, "ippGetInteger", c.GetInteger) &&
               kernel::resolve(library, "ippGetString", c.GetString) &&
               kernel::resolve(library, "cupsServer", c.Server) && kernel::resolve(library, "ippPort", c.Port) &&
               kernel::resolve(library, "httpConnect2", c.Connect) && kernel::resolve(library, "httpClose", c.Close) &&
               kernel::resolve(library, "cupsGetPPD3", c.GetPPD3);
    // The library stays loaded for the rest of the run: its state (the server connection) lives there.
    return all;
}

}  // namespace

const CupsLibrary* cups() { return kernel::loaded_once<CupsLibrary, load>(); }

void DestinationRelease::operator()(cups_dest_t* dest) const {
    // A destination in hand presupposes a loaded library, so cups() is not tested again. The count
    // is 1 because GetNamedDest returns a single destination.
    if (dest) cups()->FreeDests(1, dest);
}

CupsDestination named_destination(const std::string& name, const std::string& instance) {
    const CupsLibrary* c = cups();
    if (!c) return nullptr;
    // CUPS takes a null name as a request for the default and a null instance as none, so empty
    // strings are turned into null.
    return CupsDestination(c->GetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(),
                                           instance.empty() ? nullptr : instance.c_str()));
}

}  // namespace gdi
