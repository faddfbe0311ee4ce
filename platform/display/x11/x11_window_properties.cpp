// What a window manager reads about a window: names, type, owner, size limits, buttons, icon.
#include "x11_display_impl.h"

#include <X11/Xatom.h>

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "kernel/charset/charset.h"

namespace display::x11 {

namespace {

// _MOTIF_WM_HINTS, as Motif defined it and window managers still read it.
struct MotifHints {
    unsigned long flags, functions, decorations;
    long input_mode;
    unsigned long status;
};
constexpr unsigned long motif_functions_given = 1, motif_decorations_given = 2;
constexpr unsigned long motif_resize = 2, motif_move = 4, motif_minimize = 8, motif_maximize = 16,
                        motif_close = 32;
constexpr unsigned long motif_border = 2, motif_resize_handles = 4, motif_title = 8, motif_menu = 16,
                        motif_minimize_button = 32, motif_maximize_button = 64;

bool latin1_only(const std::string& cp1252) {
    return std::none_of(cp1252.begin(), cp1252.end(), [](char c) {
        unsigned char byte = static_cast<unsigned char>(c);
        return byte >= 0x80 && byte < 0xA0;
    });
}

}  // namespace

void X11Display::set_text_property(::Window window, Atom name, const std::string& cp1252) {
    // The ICCCM name is Latin-1 when it can be, so that old window managers show it too;
    // the EWMH name is always UTF-8.
    std::string utf8 = kernel::utf8_from_cp1252(cp1252);
    bool latin1 = latin1_only(cp1252);
    const std::string& old = latin1 ? cp1252 : utf8;
    XChangeProperty(connection_, window, name, latin1 ? XA_STRING : atoms_.utf8_string, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(old.data()), int(old.size()));
    Atom ewmh = name == atoms_.wm_name ? atoms_.net_wm_name : atoms_.net_wm_icon_name;
    XChangeProperty(connection_, window, ewmh, atoms_.utf8_string, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
}

void X11Display::apply_process_properties(Surface& s) {
    // Which process on which machine shows the window: a desktop can offer to end a copy that
    // no longer answers its ping.
    unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(connection_, s.window, atoms_.net_wm_pid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    char host[HOST_NAME_MAX + 1] = "";
    if (gethostname(host, sizeof host - 1) == 0)
        XChangeProperty(connection_, s.window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(host), int(std::strlen(host)));
}

void X11Display::set_modal(SurfaceId id, bool modal) {
    Surface* s = find(id);
    if (!s || lost_ || s->kind != SurfaceKind::Dialog || s->modal == modal) return;
    s->modal = modal;
    apply_modal_state(*s);
}

void X11Display::apply_modal_state(Surface& s) {
    if (!s.shown) {
        // A window not yet shown states its own initial state.
        if (s.modal)
            XChangeProperty(connection_, s.window, atoms_.net_wm_state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&atoms_.net_wm_state_modal), 1);
        else
            XDeleteProperty(connection_, s.window, atoms_.net_wm_state);
        return;
    }
    // Once shown, the window manager keeps the state and is asked to change it.
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = s.window;
    message.xclient.message_type = atoms_.net_wm_state;
    message.xclient.format = 32;
    message.xclient.data.l[0] = s.modal ? 1 : 0;  // add, remove
    message.xclient.data.l[1] = long(atoms_.net_wm_state_modal);
    message.xclient.data.l[3] = 1;  // from an application
    XSendEvent(connection_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(connection_);
}

void X11Display::apply_window_type(Surface& s, const SurfaceSpec& request) {
    Atom type = atoms_.net_wm_window_type_normal;
    if (request.kind == SurfaceKind::Dialog) {
        type = atoms_.net_wm_window_type_dialog;
        // A dialog stays above its owner and goes with it.
        if (Surface* owner = find(request.owner)) XSetTransientForHint(connection_, s.window, owner->window);
    } else if (request.kind == SurfaceKind::Menu) {
        type = atoms_.net_wm_window_type_popup_menu;
    }
    XChangeProperty(connection_, s.window, atoms_.net_wm_window_type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
}

void X11Display::apply_motif_hints(Surface& s, const SurfaceSpec& request) {
    MotifHints hints{};
    hints.flags = motif_functions_given | motif_decorations_given;
    hints.functions = motif_move | motif_close;
    hints.decorations = motif_border | motif_title | motif_menu;
    if (request.resizable) {
        hints.functions |= motif_resize;
        hints.decorations |= motif_resize_handles;
    }
    if (request.minimize_box) {
        hints.functions |= motif_minimize;
        hints.decorations |= motif_minimize_button;
    }
    if (request.maximize_box) {
        hints.functions |= motif_maximize;
        hints.decorations |= motif_maximize_button;
    }
    XChangeProperty(connection_, s.window, atoms_.motif_wm_hints, atoms_.motif_wm_hints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&hints), 5);
}

void X11Display::apply_size_hints(Surface& s) {
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    // The place asked for is the window's own, inside whatever the window manager adds.
    hints->flags = USPosition | PPosition | PSize | PWinGravity;
    hints->x = s.placed.left;
    hints->y = s.placed.top;
    hints->width = s.placed.width();
    hints->height = s.placed.height();
    hints->win_gravity = StaticGravity;
    if (!s.resizable) {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = s.placed.width();
        hints->min_height = hints->max_height = s.placed.height();
    } else if (s.min_width > 0 || s.min_height > 0) {
        // The program limits the frame; the window manager's decoration is not the window's.
        int decorationWidth = s.frame.width() - s.native.width();
        int decorationHeight = s.frame.height() - s.native.height();
        hints->flags |= PMinSize;
        hints->min_width = scale_.device(std::max(1, s.min_width - decorationWidth));
        hints->min_height = scale_.device(std::max(1, s.min_height - decorationHeight));
    }
    XSetWMNormalHints(connection_, s.window, hints);
    XFree(hints);
}

void X11Display::set_icon(SurfaceId id, const Pixmap& icon, const std::vector<bool>& opaque) {
    Surface* s = find(id);
    if (!s || lost_) return;
    if (icon.width <= 0 || icon.height <= 0 || icon.pixels.size() < size_t(icon.width) * icon.height) {
        XDeleteProperty(connection_, s->window, atoms_.net_wm_icon);
        return;
    }
    // Format 32 properties are longs to Xlib, whatever their size on the wire.
    std::vector<unsigned long> data;
    data.reserve(2 + icon.pixels.size());
    data.push_back(static_cast<unsigned long>(icon.width));
    data.push_back(static_cast<unsigned long>(icon.height));
    bool masked = opaque.size() == icon.pixels.size();
    for (size_t i = 0; i < icon.pixels.size(); ++i) {
        unsigned long alpha = !masked || opaque[i] ? 0xFF000000ul : 0;
        data.push_back(alpha | (icon.pixels[i] & 0xFFFFFF));
    }
    XChangeProperty(connection_, s->window, atoms_.net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    XFlush(connection_);
}

bool X11Display::window_manager_running() {
    // An EWMH window manager names a window of its own on the root, which names itself back.
    auto check = [&](::Window window, ::Window& named) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        named = 0;
        if (XGetWindowProperty(connection_, window, atoms_.net_supporting_wm_check, 0, 1, False, XA_WINDOW,
                               &type, &format, &items, &after, &data) == Success &&
            data && items == 1 && format == 32)
            named = *reinterpret_cast<::Window*>(data);
        if (data) XFree(data);
        return named != 0;
    };
    ::Window named, again;
    // The root's answer may have been asked already, with the set-up's questions.
    if (std::optional<::Window> asked = take_window_manager_answer()) {
        named = *asked;
        if (!named) return false;
    } else if (!check(root_, named)) {
        return false;
    }
    return check(named, again) && again == named;
}

}  // namespace display::x11
