// The MIT-SHM calls of libXext, loaded when shared memory is first allowed: the first frame
// goes through the socket and does not need the library.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace display::x11 {

struct XShmLibrary {
    decltype(&::XShmQueryExtension) QueryExtension;
    decltype(&::XShmCreateImage) CreateImage;
    decltype(&::XShmAttach) Attach;
    decltype(&::XShmDetach) Detach;
    decltype(&::XShmPutImage) PutImage;
};

// The library, or null when it is not installed (then every image goes through the socket).
const XShmLibrary* xshm();

}  // namespace display::x11
