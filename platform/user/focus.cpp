// Keyboard focus, activation and mouse capture.
#include "focus.h"

#include "access_hooks.h"
#include "paint.h"

namespace user {

namespace {

// Handles rather than pointers: the accessors below check them at each reading, so a destroyed
// window reads as none.
HWND focus;
HWND active;
HWND capture;

bool within(Window* w, HWND h) { return h && (h == w->handle || IsChild(w->handle, h)); }

}  // namespace

HWND focus_window() { return IsWindow(focus) ? focus : HWND(); }
HWND active_window() { return IsWindow(active) ? active : HWND(); }
HWND capture_window() { return IsWindow(capture) ? capture : HWND(); }

void forget_focus_within(Window* w) {
    // Goes through SetFocus so that the window losing the focus still gets WM_KILLFOCUS.
    if (within(w, focus)) SetFocus(HWND());
    if (within(w, capture)) ReleaseCapture();
}

void release_capture_within(Window* w) {
    if (within(w, capture)) ReleaseCapture();
}

// Searches depth first: with a message box over a dialog over `top`, the message box is found
// before the dialog. Hidden popups are skipped together with what they own.
Window* enabled_popup_of(Window* top) {
    for (HWND h : top_level_windows()) {
        Window* o = window_from_handle(h);
        if (o && o->owner == top->handle && o->visible) {
            if (Window* deeper = enabled_popup_of(o)) return deeper;
            if (o->enabled()) return o;
        }
    }
    return nullptr;
}

void activate(Window* top, bool fromDisplay) {
    if (!top || top->is_child()) return;
    HWND handle = top->handle;
    if (active == handle) {
        if (!fromDisplay && top->surface && display::installed())
            display::current().activate_surface(top->surface);
        return;
    }
    HWND previous = active_window();
    // Set before any message goes out, so that handlers see the new active window and a nested
    // call for it sends nothing twice.
    active = handle;
    if (window_from_handle(previous)) {
        SendMessage(previous, WM_NCACTIVATE, FALSE, 0);
        SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, MAKELONG(handle, 0));
    }
    // The handlers of the window before may have destroyed this one.
    if (!window_from_handle(handle)) return;
    SendMessage(handle, WM_NCACTIVATE, TRUE, 0);
    if (AccessWatcher* watcher = access_watcher()) watcher->activated(handle);
    SendMessage(handle, WM_ACTIVATE, WA_ACTIVE, MAKELONG(previous, 0));
    if (!fromDisplay && top->surface && display::installed())
        display::current().activate_surface(top->surface);
}

}  // namespace user

using namespace user;

HWND SetFocus(HWND hwnd) {
    HWND previous = focus_window();
    if (hwnd == previous) return previous;
    Window* w = nullptr;
    if (hwnd) {
        w = window_from_handle(hwnd);
        if (!w || !really_enabled(w)) return HWND();
    }
    focus = hwnd;
    if (previous) SendMessage(previous, WM_KILLFOCUS, WORD(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus or destroyed the window; its choice
    // stands. Clearing the focus also ends here, as a null handle is no window.
    if (focus != hwnd || !IsWindow(hwnd)) return previous;
    if (w) {
        Window* top = top_level_of(w);
        if (top) {
            // Recorded before activation, because a dialog looks it up to choose where its focus
            // goes.
            top->last_focus = hwnd;
            if (active != top->handle && top->visible) activate(top, false);
        }
        // Activation sends messages that can move the focus again, so WM_SETFOCUS goes out only if
        // it is still here.
        if (focus == hwnd) {
            if (AccessWatcher* watcher = access_watcher()) watcher->focused(hwnd);
            SendMessage(hwnd, WM_SETFOCUS, WORD(previous), 0);
        }
    }
    return previous;
}

HWND GetFocus() { return focus_window(); }

HWND SetActiveWindow(HWND hwnd) {
    HWND previous = active_window();
    Window* w = window_from_handle(hwnd);
    if (w) activate(top_level_of(w), false);
    return previous;
}

HWND GetActiveWindow() { return active_window(); }

HWND SetCapture(HWND hwnd) {
    HWND previous = capture_window();
    // An invalid handle leaves the present capture alone; only ReleaseCapture ends it.
    if (IsWindow(hwnd)) capture = hwnd;
    return previous;
}

void ReleaseCapture() { capture = HWND(); }

HWND GetCapture() { return capture_window(); }
