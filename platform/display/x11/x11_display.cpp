// The connection to the X server and the event loop: X events become the platform's events,
// posted tasks wake the loop through an eventfd, and nothing runs while nothing happens.
#include "x11_display_impl.h"

#include "keymap.h"
#include "x11_display.h"

#include "kernel/translations.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "display/wait_sources.h"
#include "hidpi.h"
#include "x11_errors.h"

namespace display {

std::unique_ptr<Display> open_x11_display(std::function<void()> afterFirstFrame) {
    ::Display* connection = XOpenDisplay(nullptr);
    if (!connection) return nullptr;
    int number = DefaultScreen(connection);
    Scale scale = x11::scale_for_dpi(x11::dpi_from_resources(XResourceManagerString(connection)),
                                     DisplayWidth(connection, number), DisplayHeight(connection, number));
    auto screen = std::make_unique<x11::X11Display>(connection, scale, std::move(afterFirstFrame));
    if (!screen->ready()) return nullptr;
    return screen;
}

// The reason, in the user's language; the window code sees nothing of the program's API.
#define _(english) kernel::translate(english)

std::string why_no_x11_display() {
    const char* name = std::getenv("DISPLAY");
    if (name && *name) {
        std::string text = _("cannot connect to the X display \"%s\"");
        if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
        return text;
    }
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland)
        return _("this Wayland desktop offers no X display: Quorvane runs on Wayland through Xwayland, "
                 "which is not running here");
    return _("no X display: DISPLAY is not set");
}

}  // namespace display

namespace display::x11 {

namespace {

// How long a key an input method server passed on waits for text it may commit after it. The
// server, its daemon and the method are three processes: on a busy machine they take their turns.
constexpr int input_method_moment_ms = 30;

}  // namespace

X11Display::X11Display(::Display* connection, Scale scale, std::function<void()> afterFirstFrame)
    : connection_(connection), screen_(DefaultScreen(connection)), root_(RootWindow(connection, screen_)),
      scale_(scale), after_first_frame_(std::move(afterFirstFrame)) {
    install_error_handlers(connection_, &lost_);
    ask_setup_questions();

    visual_ = DefaultVisual(connection_, screen_);
    depth_ = DefaultDepth(connection_, screen_);
    colormap_ = DefaultColormap(connection_, screen_);
    if (visual_->c_class != TrueColor) {
        // Pixels are given as red, green and blue: a screen of colour tables needs a true-colour visual.
        XVisualInfo info;
        if (XMatchVisualInfo(connection_, screen_, 24, TrueColor, &info)) {
            visual_ = info.visual;
            depth_ = 24;
            colormap_ = XCreateColormap(connection_, root_, visual_, AllocNone);
        } else {
            return;
        }
    }
    sender_.start(connection_, visual_, depth_);

    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = PropertyChangeMask;
    helper_window_ = XCreateWindow(connection_, root_, -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                                   CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    gc_ = XCreateGC(connection_, root_, 0, nullptr);

    wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

X11Display::~X11Display() {
    if (!lost_) {
        // The input contexts and the input method go with the connection: asked to end them
        // first, Xlib waits for an input method server's answer, forever if it has gone.
        for (auto& [id, surface] : surfaces_) XDestroyWindow(connection_, surface->window);
        sender_.release();
        if (gc_) XFreeGC(connection_, gc_);
        XCloseDisplay(connection_);
    }
    // A lost connection cannot be closed: Xlib would write to it again.
    if (wake_fd_ >= 0) close(wake_fd_);
}

int X11Display::screen_width() { return scale_.logical(DisplayWidth(connection_, screen_)); }
int X11Display::screen_height() { return scale_.logical(DisplayHeight(connection_, screen_)); }

// Rounds down also left of or above the window, where a pointer grab reports negative places.
int X11Display::logical(int physical) const { return scale_.logical(physical); }

IRect X11Display::physical(const IRect& r) const { return scale_.device(r); }

Surface* X11Display::find(SurfaceId id) {
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : it->second.get();
}

Surface* X11Display::find_window(::Window window) {
    for (auto& [id, surface] : surfaces_)
        if (surface->window == window) return surface.get();
    return nullptr;
}

Surface* X11Display::find_framed(::Window frame) {
    for (auto& [id, surface] : surfaces_)
        if (std::find(surface->frames.begin(), surface->frames.end(), frame) != surface->frames.end())
            return surface.get();
    return nullptr;
}

bool X11Display::take_queued(Event& event) {
    if (!pending_.empty()) {
        event = std::move(pending_.front());
        pending_.pop_front();
        holding_press_ = false;  // handed on
        return true;
    }
    std::lock_guard lock(tasks_mutex_);
    if (tasks_.empty()) return false;
    event = Event{};
    event.type = Event::Type::Task;
    event.task = std::move(tasks_.front());
    tasks_.pop_front();
    return true;
}

bool X11Display::next_event(Event& event, bool wait) {
    for (;;) {
        if (take_queued(event)) return true;
        if (lost_) return false;
        // XPending sends what is buffered and reads what has arrived.
        while (!lost_ && (pending_.empty() || text_may_follow_press()) && XPending(connection_) > 0) {
            XEvent x;
            XNextEvent(connection_, &x);
            handle(x);
        }
        if (!pending_.empty()) continue;
        if (!wait || lost_) return false;
        if (!first_frame_shown_ && any_presented()) {
            // The program has shown its first frame and waits: a good time for what would have
            // delayed it, such as the input method, whose compose table costs more than the
            // whole start-up (unless a key came first and needed it sooner).
            first_frame_shown_ = true;
            // Once the server has drawn the frame: work begun sooner takes the processor from
            // a server still putting the frame's pixels on the screen.
            XSync(connection_, False);
            if (after_first_frame_) std::exchange(after_first_frame_, nullptr)();
            sender_.allow_shared_memory();
            if (!input_method_tried_) start_input_method();
            // Xlib reads the keyboard's whole description when it first looks up a key: now
            // rather than at the first key press.
            XkbKeycodeToKeysym(connection_, KeyCode(setup_.first_keycode), 0, 0);
            // A window manager may start later: from now on it is asked afresh each time.
            take_window_manager_answer();
            continue;
        }
        if (!wait_for_input(-1)) return false;
    }
}

bool X11Display::text_may_follow_press() {
    if (!holding_press_) return false;
    if (XQLength(connection_) > 0) return true;
    XFlush(connection_);
    pollfd fd{ConnectionNumber(connection_), POLLIN, 0};
    return poll(&fd, 1, input_method_moment_ms) > 0;
}

bool X11Display::wait_for_input(int milliseconds) {
    if (lost_) return false;
    XFlush(connection_);
    // Flushing also reads what the server has sent by then: those events wait in Xlib's queue,
    // not on the socket, and a poll would sleep on them until something more came.
    if (XQLength(connection_) > 0) return true;
    // Other sources (a screen reader's bus) are waited for beside the server and the tasks.
    std::vector<pollfd> fds = {{ConnectionNumber(connection_), POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    display::wait_with_sources(fds, milliseconds);
    if (fds[1].revents & POLLIN) {
        uint64_t count;
        while (read(wake_fd_, &count, sizeof count) > 0) {
        }
    }
    if (fds[0].revents & (POLLHUP | POLLERR)) {
        // Reading makes Xlib notice the broken connection and call the handler.
        XPending(connection_);
    }
    return !lost_;
}

void X11Display::post_task(std::function<void()> task) {
    {
        std::lock_guard lock(tasks_mutex_);
        tasks_.push_back(std::move(task));
    }
    uint64_t one = 1;
    // The counter only fails to grow when it is about to overflow: the loop is awake then.
    [[maybe_unused]] ssize_t written = write(wake_fd_, &one, sizeof one);
}

void X11Display::beep() {
    if (lost_) return;
    XBell(connection_, 0);
    XFlush(connection_);
}

unsigned X11Display::modifiers_from_state(unsigned state) const {
    unsigned modifiers = 0;
    if (state & ShiftMask) modifiers |= MOD_SHIFT;
    if (state & ControlMask) modifiers |= MOD_CONTROL;
    if (state & Mod1Mask) modifiers |= MOD_ALT;
    if (state & altgr_mask_) modifiers |= MOD_CONTROL | MOD_ALT;
    if (state & LockMask) modifiers |= LOCK_CAPS;
    if (num_lock_mask_ && (state & num_lock_mask_)) modifiers |= LOCK_NUM;
    return modifiers;
}

void X11Display::handle(XEvent& event) {
    take_setup_answers();
    // The keyboard's state asked at set-up is out of date once a key has come.
    if (event.type == KeyPress || event.type == KeyRelease) forget_setup_keyboard_state();
    // The input method opens once the first frame is out, or at the first key if that comes
    // sooner.
    if (event.type == KeyPress && !input_method_tried_) start_input_method();
    // The input method sees every event first; what it takes is its own.
    if (XFilterEvent(&event, None)) {
        // Only an input method server talks to the program in messages; Xlib's own does not.
        if (event.type == ClientMessage) input_method_server_ = true;
        return;
    }
    switch (event.type) {
    case KeyPress:
    case KeyRelease:
        last_time_ = event.xkey.time;
        if (Surface* s = find_window(event.xkey.window)) handle_key(*s, event.xkey);
        break;
    case ButtonPress:
    case ButtonRelease:
        last_time_ = event.xbutton.time;
        if (Surface* s = find_window(event.xbutton.window)) handle_pointer(*s, event);
        break;
    case MotionNotify:
        last_time_ = event.xmotion.time;
        if (Surface* s = find_window(event.xmotion.window)) handle_pointer(*s, event);
        break;
    case Expose:
        if (Surface* s = find_window(event.xexpose.window)) handle_expose(*s, event.xexpose);
        break;
    case ConfigureNotify:
        if (Surface* s = find_window(event.xconfigure.window)) {
            handle_configure(*s, event.xconfigure);
        } else if (Surface* framed = find_framed(event.xconfigure.window)) {
            if (ask_root_position(*framed)) push_configure(*framed);
        }
        break;
    case ReparentNotify:
        if (Surface* s = find_window(event.xreparent.window)) {
            // A window manager may move the frame it puts the window in and never say so.
            s->reparented = event.xreparent.parent != root_;
            watch_frames(*s);
            if (ask_root_position(*s)) push_configure(*s);
        }
        break;
    case ClientMessage:
        if (event.xclient.message_type != atoms_.wm_protocols || event.xclient.format != 32) break;
        if (Atom(event.xclient.data.l[0]) == atoms_.wm_delete_window) {
            if (Surface* s = find_window(event.xclient.window)) {
                Event e;
                e.type = Event::Type::CloseRequest;
                e.surface = s->id;
                push(std::move(e));
            }
        } else if (Atom(event.xclient.data.l[0]) == atoms_.net_wm_ping) {
            answer_ping(event.xclient);
        }
        break;
    case FocusIn:
    case FocusOut: {
        const XFocusChangeEvent& focus = event.xfocus;
        // Grabs (a window manager switching windows) and moves inside the window change nothing.
        if (focus.mode == NotifyGrab || focus.mode == NotifyUngrab || focus.detail == NotifyInferior ||
            focus.detail == NotifyPointer)
            break;
        Surface* s = find_window(focus.window);
        if (!s) break;
        bool in = event.type == FocusIn;
        if (s->input_context) (in ? XSetICFocus : XUnsetICFocus)(s->input_context);
        // Keys released while another window had the keyboard were never seen going up.
        if (!in) keys_down_.reset();
        Event e;
        e.type = in ? focus_in_event : focus_out_event;
        e.surface = s->id;
        push(std::move(e));
        break;
    }
    case MappingNotify:
        XRefreshKeyboardMapping(&event.xmapping);
        if (event.xmapping.request == MappingModifier || event.xmapping.request == MappingKeyboard)
            ask_keyboard_maps();
        break;
    case SelectionRequest: answer_selection_request(event.xselectionrequest); break;
    case SelectionClear:
        if (event.xselectionclear.selection == atoms_.clipboard && event.xselectionclear.window == helper_window_) {
            clipboard_owned_ = false;
            clipboard_.clear();
        }
        break;
    case PropertyNotify:
        last_time_ = event.xproperty.time;
        if (event.xproperty.atom == atoms_.net_frame_extents)
            if (Surface* s = find_window(event.xproperty.window)) read_frame_extents(*s);
        break;
    default: break;
    }
}

void X11Display::handle_pointer(Surface& s, XEvent& event) {
    Event e;
    e.surface = s.id;
    int x, y;
    unsigned state;
    if (event.type == MotionNotify) {
        e.type = Event::Type::Motion;
        x = event.xmotion.x;
        y = event.xmotion.y;
        state = event.xmotion.state;
        e.time = uint32_t(event.xmotion.time);
    } else {
        const XButtonEvent& b = event.xbutton;
        x = b.x;
        y = b.y;
        state = b.state;
        e.time = uint32_t(b.time);
        if (b.button >= 1 && b.button <= 3) {
            e.type = event.type == ButtonPress ? Event::Type::ButtonDown : Event::Type::ButtonUp;
            e.button = int(b.button);
        } else if ((b.button == 4 || b.button == 5) && event.type == ButtonPress) {
            e.type = Event::Type::Wheel;
            e.wheel = b.button == 4 ? 120 : -120;
        } else {
            return;  // the wheel's release, tilting, and the side buttons
        }
    }
    // The window's pixels start at the native area's place in the frame's device pixels.
    e.x = logical(x + scale_.device(s.native.left - s.frame.left));
    e.y = logical(y + scale_.device(s.native.top - s.frame.top));
    e.modifiers = modifiers_from_state(state);
    push(std::move(e));
}

void X11Display::handle_expose(Surface& s, const XExposeEvent& event) {
    // The program presents the area again from the window's pixels.
    IRect area{event.x, event.y, event.x + event.width, event.y + event.height};
    Event e;
    e.type = expose_event;
    e.surface = s.id;
    int dx = scale_.device(s.native.left - s.frame.left), dy = scale_.device(s.native.top - s.frame.top);
    e.rect = scale_.logical_cover(area.offset(dx, dy));
    push(std::move(e));
}

void X11Display::handle_configure(Surface& s, const XConfigureEvent& event) {
    IRect placed{event.x, event.y, event.x + event.width, event.y + event.height};
    for (auto it = s.requested.begin(); it != s.requested.end(); ++it) {
        if (it->placed != placed) continue;
        Surface::Request confirmed = *it;
        s.requested.erase(s.requested.begin(), it + 1);
        s.placed = placed;
        // Where the server was asked meanwhile, before the window manager had done the last
        // request, the platform was told the old place: the place it asked for is where it is.
        if (s.requested.empty() && (s.frame != confirmed.frame || s.native != confirmed.native)) {
            s.frame = confirmed.frame;
            s.native = confirmed.native;
            push_configure(s);
        }
        return;
    }
    // A real event of a reparented window gives the place inside the window manager's frame;
    // one made before the server was last asked gives an old place. Their sizes count, and a
    // real event's place is asked of the server.
    bool inFrame = !event.send_event && s.reparented;
    if (inFrame || event.serial < s.position_asked)
        placed = {s.placed.left, s.placed.top, s.placed.left + event.width, s.placed.top + event.height};
    bool changed = follow_placement(s, placed);
    if (inFrame) changed = ask_root_position(s) || changed;
    if (changed) push_configure(s);
}

bool X11Display::follow_placement(Surface& s, const IRect& placed) {
    if (placed == s.placed) return false;
    s.placed = placed;
    auto [offsetX, offsetY] = frame_offset(s);
    IRect native{logical(placed.left - offsetX), logical(placed.top - offsetY), 0, 0};
    // Sizes round up: the window's pixels cover the whole X window.
    native.right = native.left + scale_.logical_cover(placed.width());
    native.bottom = native.top + scale_.logical_cover(placed.height());
    IRect frame{native.left - (s.native.left - s.frame.left), native.top - (s.native.top - s.frame.top),
                native.right + (s.frame.right - s.native.right), native.bottom + (s.frame.bottom - s.native.bottom)};
    if (native == s.native && frame == s.frame) return false;
    s.native = native;
    s.frame = frame;
    return true;
}

bool X11Display::ask_root_position(Surface& s) {
    if (lost_) return false;
    s.position_asked = NextRequest(connection_);
    int x, y;
    ::Window child;
    if (!XTranslateCoordinates(connection_, s.window, root_, 0, 0, &x, &y, &child)) return false;
    return follow_placement(s, {x, y, x + s.placed.width(), y + s.placed.height()});
}

void X11Display::watch_frames(Surface& s) {
    s.frames.clear();
    for (::Window at = s.window;;) {
        ::Window root, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(connection_, at, &root, &parent, &children, &count)) break;
        if (children) XFree(children);
        if (!parent || parent == root_) break;
        XSelectInput(connection_, parent, StructureNotifyMask);
        s.frames.push_back(parent);
        at = parent;
    }
}

void X11Display::push_configure(const Surface& s) {
    Event e;
    e.type = Event::Type::Configure;
    e.surface = s.id;
    e.rect = s.frame;
    push(std::move(e));
}

}  // namespace display::x11
