// What the window manager tells and asks while a window is up: the frame it puts around a
// dialog, and whether the program still answers.
#include "x11_display_impl.h"

#include <X11/Xatom.h>

namespace display::x11 {

void X11Display::read_frame_extents(Surface& s) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::optional<IRect> extents;
    if (XGetWindowProperty(connection_, s.window, atoms_.net_frame_extents, 0, 4, False, XA_CARDINAL, &type,
                           &format, &items, &after, &data) == Success &&
        data && format == 32 && items == 4) {
        // Left, right, top, bottom, as longs: format 32 to Xlib.
        const long* sides = reinterpret_cast<const long*>(data);
        extents = IRect{int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3])};
    }
    if (data) XFree(data);
    if (extents == s.frame_extents) return;
    s.frame_extents = extents;
    if (s.kind != SurfaceKind::Dialog) {
        // Until a dialog has had its frame, the main window's is the best guess for one.
        if (s.kind == SurfaceKind::Main && extents && !dialog_extents_) dialog_extents_ = extents;
        return;
    }
    if (extents) dialog_extents_ = extents;
    IRect placed = placement(s, s.native);
    if (placed != s.placed) place(s, placed);
}

std::pair<int, int> X11Display::frame_offset(const Surface& s) const {
    // The program places a dialog by its frame, which has its own decoration's sides; the
    // desktop's frame has others. The native window moves so that the desktop's frame has the
    // centre the program gave its own.
    if (s.kind != SurfaceKind::Dialog || !s.frame_extents) return {0, 0};
    const IRect& e = *s.frame_extents;
    int left = scale_.device(s.native.left - s.frame.left), right = scale_.device(s.frame.right - s.native.right);
    int top = scale_.device(s.native.top - s.frame.top), bottom = scale_.device(s.frame.bottom - s.native.bottom);
    return {((right - left) - (e.right - e.left)) / 2, ((bottom - top) - (e.bottom - e.top)) / 2};
}

void X11Display::answer_ping(const XClientMessageEvent& ping) {
    // The same message goes back to the root window: the program's loop is alive.
    XEvent reply{};
    reply.xclient = ping;
    reply.xclient.window = root_;
    XSendEvent(connection_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &reply);
    XFlush(connection_);
}

}  // namespace display::x11
