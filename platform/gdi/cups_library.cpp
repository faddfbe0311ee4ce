#include "cups_library.h"

#include "library_symbols.h"

namespace gdi {

namespace {

bool load(CupsLibrary& c) {
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    bool all = resolve(library, "cupsGetDests2", c.GetDests2) && resolve(library, "cupsFreeDests", c.FreeDests) &&
               resolve(library, "cupsGetNamedDest", c.GetNamedDest) &&
               resolve(library, "cupsCopyDestInfo", c.CopyDestInfo) &&
               resolve(library, "cupsFreeDestInfo", c.FreeDestInfo) &&
               resolve(library, "cupsGetDestMediaDefault", c.GetDestMediaDefault) &&
               resolve(library, "cupsGetOption", c.GetOption) && resolve(library, "cupsAddOption", c.AddOption) &&
               resolve(library, "cupsFreeOptions", c.FreeOptions) && resolve(library, "cupsPrintFile", c.PrintFile) &&
               resolve(library, "cupsLastErrorString", c.LastErrorString) &&
               resolve(library, "pwgMediaForPWG", c.MediaForPWG) &&
               resolve(library, "pwgMediaForLegacy", c.MediaForLegacy) &&
               resolve(library, "pwgMediaForSize", c.MediaForSize);
    // The library stays loaded for the rest of the run: its state (the server connection) lives there.
    return all;
}

}  // namespace

const CupsLibrary* cups() {
    static CupsLibrary library{};
    static const bool loaded = load(library);
    return loaded ? &library : nullptr;
}

}  // namespace gdi
