/*
 * Fills a table of function pointers from the CUPS library at run time. cups() passes load to
 * display::loaded_once, and load opens the library and looks up each entry by its exported name.
 * The printing, paper size, IPP and HTTP calls all come from the one library handle.
 */
#include "cups_library.h"

#include "display/library_symbols.h"

namespace gdi {

namespace {

bool load(CupsLibrary& c) {
    // RTLD_NOW binds the library's own undefined symbols here, so a broken dependency makes dlopen
    // fail instead of a later call. RTLD_LOCAL keeps its names from resolving symbols in libraries
    // loaded afterwards.
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    // The chain stops at the first lookup that fails and leaves the later pointers unfilled, so a
    // table is complete only when load returns true. A call added to CupsLibrary needs its lookup
    // here too.
    bool all = display::resolve(library, "cupsGetDests2", c.GetDests2) && display::resolve(library, "cupsFreeDests", c.FreeDests) &&
               display::resolve(library, "cupsGetNamedDest", c.GetNamedDest) &&
               display::resolve(library, "cupsCopyDestInfo", c.CopyDestInfo) &&
               display::resolve(library, "cupsFreeDestInfo", c.FreeDestInfo) &&
               display::resolve(library, "cupsGetDestMediaDefault", c.GetDestMediaDefault) &&
               display::resolve(library, "cupsGetOption", c.GetOption) && display::resolve(library, "cupsAddOption", c.AddOption) &&
               display::resolve(library, "cupsFreeOptions", c.FreeOptions) && display::resolve(library, "cupsPrintFile", c.PrintFile) &&
               display::resolve(library, "cupsLastErrorString", c.LastErrorString) &&
               display::resolve(library, "pwgMediaForPWG", c.MediaForPWG) &&
               display::resolve(library, "pwgMediaForLegacy", c.MediaForLegacy) &&
               display::resolve(library, "pwgMediaForSize", c.MediaForSize) &&
               display::resolve(library, "pwgFormatSizeName", c.FormatSizeName) &&
               display::resolve(library, "cupsFindDestDefault", c.FindDestDefault) &&
               display::resolve(library, "cupsGetDestMediaByName", c.GetDestMediaByName) &&
               display::resolve(library, "cupsGetDestMediaBySize", c.GetDestMediaBySize) &&
               display::resolve(library, "cupsLastError", c.LastError) &&
               display::resolve(library, "ippGetCollection", c.GetCollection) &&
               display::resolve(library, "ippFindAttribute", c.FindAttribute) &&
               display::resolve(library, "ippGetInteger", c.GetInteger) &&
               display::resolve(library, "ippGetString", c.GetString) &&
               display::resolve(library, "cupsServer", c.Server) && display::resolve(library, "ippPort", c.Port) &&
               display::resolve(library, "httpConnect2", c.Connect) && display::resolve(library, "httpClose", c.Close) &&
               display::resolve(library, "cupsGetPPD3", c.GetPPD3);
    // The library stays loaded for the rest of the run: its state (the server connection) lives there.
    return all;
}

}  // namespace

const CupsLibrary* cups() { return display::loaded_once<CupsLibrary, load>(); }

}  // namespace gdi
