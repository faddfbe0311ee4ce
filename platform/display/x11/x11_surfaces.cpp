// Surfaces as top-level X windows: creating, showing, placing and presenting them.
#include "x11_display_impl.h"

#include <X11/Xatom.h>

#include <algorithm>


namespace display::x11 {

namespace {

constexpr uint32_t window_gray = 0xC0C0C0;  // what a window shows before it is first presented
constexpr size_t requests_remembered = 8;

constexpr long window_events = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                               PointerMotionMask | ExposureMask | StructureNotifyMask | FocusChangeMask |
                               PropertyChangeMask;

IRect at_least_one_pixel(IRect r) {
    r.right = std::max(r.right, r.left + 1);
    r.bottom = std::max(r.bottom, r.top + 1);
    return r;
}

}  // namespace

SurfaceId X11Display::create_surface(const SurfaceSpec& request) {
    take_setup_answers();
    if (lost_) return 0;
    auto surface = std::make_unique<Surface>();
    Surface& s = *surface;
    s.id = next_id_++;
    s.kind = request.kind;
    s.frame = request.frame;
    s.native = request.native;
    s.resizable = request.resizable;
    // A dialog is expected to get the frame the last one got.
    if (s.kind == SurfaceKind::Dialog) s.frame_extents = dialog_extents_;
    s.placed = placement(s, request.native);

    XSetWindowAttributes attributes{};
    attributes.background_pixel = sender_.pixel_value(window_gray);
    attributes.border_pixel = 0;
    attributes.colormap = colormap_;
    attributes.event_mask = window_events;
    attributes.bit_gravity = NorthWestGravity;
    attributes.override_redirect = request.kind == SurfaceKind::Menu ? True : False;
    attributes.save_under = request.kind == SurfaceKind::Menu ? True : False;
    s.window = XCreateWindow(connection_, root_, s.placed.left, s.placed.top, unsigned(s.placed.width()),
                             unsigned(s.placed.height()), 0, depth_, InputOutput, visual_,
                             CWBackPixel | CWBorderPixel | CWColormap | CWEventMask | CWBitGravity |
                                 CWOverrideRedirect | CWSaveUnder,
                             &attributes);

    XClassHint classHint{const_cast<char*>("quorvane"), const_cast<char*>("Quorvane")};
    XSetClassHint(connection_, s.window, &classHint);
    XWMHints* hints = XAllocWMHints();
    if (hints) {
        hints->flags = InputHint | StateHint;
        hints->input = True;
        hints->initial_state = NormalState;
        XSetWMHints(connection_, s.window, hints);
        XFree(hints);
    }
    // The window manager's close button, and its question whether the program still answers.
    // (Set as a property: XSetWMProtocols would ask the server for the atom's name again.)
    Atom protocols[] = {atoms_.wm_delete_window, atoms_.net_wm_ping};
    XChangeProperty(connection_, s.window, atoms_.wm_protocols, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(protocols), 2);
    apply_process_properties(s);
    apply_window_type(s, request);
    apply_motif_hints(s, request);
    apply_size_hints(s);
    set_text_property(s.window, atoms_.wm_name, request.title);
    set_text_property(s.window, atoms_.wm_icon_name, request.title);
    create_input_context(s);

    SurfaceId id = s.id;
    surfaces_[id] = std::move(surface);
    return id;
}

void X11Display::destroy_surface(SurfaceId id) {
    Surface* s = find(id);
    if (!s) return;
    if (!lost_) {
        if (s->input_context) XDestroyIC(s->input_context);
        XDestroyWindow(connection_, s->window);
        XFlush(connection_);
    }
    surfaces_.erase(id);
    // Events already made for the window would name a surface that is gone.
    std::erase_if(pending_, [id](const Event& e) { return e.surface == id && e.type != Event::Type::Task; });
}

void X11Display::show_surface(SurfaceId id, bool visible) {
    Surface* s = find(id);
    if (!s || lost_) return;
    s->shown = visible;
    if (visible) {
        XMapRaised(connection_, s->window);
    } else if (s->kind == SurfaceKind::Menu) {
        XUnmapWindow(connection_, s->window);
    } else {
        // Withdrawing tells a window manager too, also when the window is minimized.
        XWithdrawWindow(connection_, s->window, screen_);
    }
    XFlush(connection_);
}

void X11Display::configure_surface(SurfaceId id, const IRect& frame, const IRect& native) {
    Surface* s = find(id);
    if (!s || lost_) return;
    bool sized = native.width() != s->native.width() || native.height() != s->native.height() ||
                 frame.width() != s->frame.width() || frame.height() != s->frame.height();
    bool moved = native.left != s->native.left || native.top != s->native.top;
    s->frame = frame;
    s->native = native;
    IRect placed = placement(*s, native);
    if (placed == s->placed) return;
    // The hints describe the new size: a window manager holds a window to the hints it has,
    // and would keep a fixed-size window at its old size.
    s->placed = placed;
    if (sized) apply_size_hints(*s);
    // Only resized, a window in a window manager's frame stays where the window manager has
    // it: the place last heard of may be one the frame has already left.
    place(*s, placed, moved || !s->reparented);
}

IRect X11Display::placement(const Surface& s, const IRect& native) const {
    auto [offsetX, offsetY] = frame_offset(s);
    return at_least_one_pixel(physical(native)).offset(offsetX, offsetY);
}

void X11Display::place(Surface& s, const IRect& placed, bool move) {
    s.placed = placed;
    if (move)
        XMoveResizeWindow(connection_, s.window, placed.left, placed.top, unsigned(placed.width()),
                          unsigned(placed.height()));
    else
        XResizeWindow(connection_, s.window, unsigned(placed.width()), unsigned(placed.height()));
    s.requested.push_back({placed, s.frame, s.native});
    if (s.requested.size() > requests_remembered) s.requested.pop_front();
}

std::optional<IRect> X11Display::frame_on_screen(SurfaceId id) {
    Surface* s = find(id);
    if (!s || lost_ || s->kind == SurfaceKind::Menu) return std::nullopt;
    ask_root_position(*s);
    return s->frame;
}

void X11Display::set_title(SurfaceId id, const std::string& title) {
    Surface* s = find(id);
    if (!s || lost_) return;
    set_text_property(s->window, atoms_.wm_name, title);
    set_text_property(s->window, atoms_.wm_icon_name, title);
    XFlush(connection_);
}

void X11Display::set_min_size(SurfaceId id, int width, int height) {
    Surface* s = find(id);
    if (!s || lost_) return;
    s->min_width = width;
    s->min_height = height;
    apply_size_hints(*s);
}

void X11Display::activate_surface(SurfaceId id) {
    Surface* s = find(id);
    if (!s || lost_) return;
    XRaiseWindow(connection_, s->window);
    if (window_manager_running()) {
        // A window manager decides about the keyboard: it is asked, as a pager would ask it.
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = s->window;
        message.xclient.message_type = atoms_.net_active_window;
        message.xclient.format = 32;
        message.xclient.data.l[0] = 1;  // from an application
        message.xclient.data.l[1] = long(last_time_);
        XSendEvent(connection_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    } else {
        // The window may not be viewable yet; the server then refuses, and nothing is lost.
        XSetInputFocus(connection_, s->window, RevertToParent, CurrentTime);
    }
    XFlush(connection_);
}

void X11Display::minimize_surface(SurfaceId id) {
    Surface* s = find(id);
    if (!s || lost_) return;
    XIconifyWindow(connection_, s->window, screen_);
    XFlush(connection_);
}

void X11Display::present(SurfaceId id, const Pixmap& window, const IRect& dirty) {
    Surface* s = find(id);
    if (!s || lost_) return;
    // The window's pixels are the frame's at device resolution.
    int dx = scale_.device(s->native.left - s->frame.left), dy = scale_.device(s->native.top - s->frame.top);
    IRect nativeInFrame = scale_.device(s->native.offset(-s->frame.left, -s->frame.top));
    IRect area = scale_.device(dirty).intersect({0, 0, window.width, window.height}).intersect(nativeInFrame);
    if (area.empty()) return;
    if (area.left == nativeInFrame.left && area.right == nativeInFrame.right) {
        // Whole rows of the pixels are one block that Xlib sends as it is; the frame's columns
        // at either end fall outside the X window, which leaves them out.
        area.left = 0;
        area.right = window.width;
    }
    sender_.send(s->window, gc_, window, area, area.left - dx, area.top - dy);
    s->presented = true;
    XFlush(connection_);
}

}  // namespace display::x11
