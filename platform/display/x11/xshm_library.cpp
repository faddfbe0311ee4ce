#include "xshm_library.h"

#include "display/library_symbols.h"

namespace display::x11 {

namespace {

bool load(XShmLibrary& s) {
    void* library = dlopen("libXext.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    // The library stays loaded for the rest of the run: it keeps the extension's state.
    return resolve(library, "XShmQueryExtension", s.QueryExtension) &&
           resolve(library, "XShmCreateImage", s.CreateImage) && resolve(library, "XShmAttach", s.Attach) &&
           resolve(library, "XShmDetach", s.Detach) && resolve(library, "XShmPutImage", s.PutImage);
}

}  // namespace

const XShmLibrary* xshm() { return loaded_once<XShmLibrary, load>(); }

}  // namespace display::x11
