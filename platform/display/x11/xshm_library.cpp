#include "xshm_library.h"

#include "kernel/library_symbols.h"

namespace display::x11 {

namespace {

bool load(XShmLibrary& s) {
    void* library = kernel::open_library("libXext.so.6");
    if (!library) return false;
    // The library stays loaded for the rest of the run: it keeps the extension's state.
    return kernel::resolve(library, "XShmQueryExtension", s.QueryExtension) &&
           kernel::resolve(library, "XShmCreateImage", s.CreateImage) && kernel::resolve(library, "XShmAttach", s.Attach) &&
           kernel::resolve(library, "XShmDetach", s.Detach) && kernel::resolve(library, "XShmPutImage", s.PutImage);
}

}  // namespace

const XShmLibrary* xshm() { return kernel::loaded_once<XShmLibrary, load>(); }

}  // namespace display::x11
