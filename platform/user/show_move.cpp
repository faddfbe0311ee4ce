// Showing, hiding, moving and sizing windows, and the display surfaces of top-level windows.
#include <algorithm>

#include "access_hooks.h"
#include "focus.h"
#include "gdi/profile.h"
#include "icons.h"
#include "metrics.h"
#include "paint.h"
#include "user/menus/popup_menu.h"
#include "window.h"
#include "window_class.h"

namespace user {

namespace {

display::SurfaceKind surface_kind(Window* w) {
    if (is_popup_menu_window(w)) return display::SurfaceKind::Menu;
    if (w->owner || (w->style & WS_POPUP)) return display::SurfaceKind::Dialog;
    return display::SurfaceKind::Main;
}

// The part of the window that a window manager leaves to the program: all but the frame and
// the caption, which the desktop draws itself.
IRect native_area(Window* w) {
    Decoration d = decoration_for(w->style, w->ex_style, false, false);
    IRect r = w->rect;
    return {r.left + d.frame, r.top + d.frame + d.caption, r.right - d.frame, r.bottom - d.frame};
}

std::string cp1252_title(Window* w) { return w->text; }

}  // namespace

Window* window_for_surface(display::SurfaceId surface) {
    for (HWND h : top_level_windows()) {
        Window* w = window_from_handle(h);
        if (w && w->surface == surface) return w;
    }
    return nullptr;
}

void create_surface_for(Window* w, const MINMAXINFO& info) {
    // Not filled: the first paint covers it before it is ever shown. At the screen's
    // resolution, which the window contexts map the program's drawing onto.
    display::Scale scale = gdi::screen_scale();
    w->pixels = display::Pixmap(std::max(1, scale.device(w->rect.width())), std::max(1, scale.device(w->rect.height())));
    if (!display::installed()) return;
    display::SurfaceSpec request;
    request.kind = surface_kind(w);
    request.frame = w->rect;
    request.native = native_area(w);
    if (Window* owner = window_from_handle(w->owner)) request.owner = owner->surface;
    request.title = cp1252_title(w);
    request.class_name = w->window_class ? w->window_class->name : "";
    request.resizable = (w->style & WS_THICKFRAME) != 0;
    request.minimize_box = (w->style & WS_MINIMIZEBOX) && (w->style & WS_SYSMENU);
    request.maximize_box = (w->style & WS_MAXIMIZEBOX) && (w->style & WS_SYSMENU);
    w->surface = display::current().create_surface(request);
    if (request.resizable)
        display::current().set_min_size(w->surface, info.ptMinTrackSize.x, info.ptMinTrackSize.y);
    // The desktop shows the class icon on the window's task entry and title bar.
    if (const Icon* icon = w->window_class ? icon_from_handle(w->window_class->icon) : nullptr)
        display::current().set_icon(w->surface, icon->pixels, icon->mask);
}

void destroy_surface_for(Window* w) {
    if (w->surface && display::installed()) display::current().destroy_surface(w->surface);
    w->surface = 0;
}

void update_min_size(Window* w) {
    if (!w->surface || !display::installed() || !(w->style & WS_THICKFRAME)) return;
    MINMAXINFO info = query_min_max(w);
    display::current().set_min_size(w->surface, info.ptMinTrackSize.x, info.ptMinTrackSize.y);
}

void move_window(Window* w, const IRect& requested, bool repaint, bool toDisplay) {
    HWND handle = w->handle;
    IRect old = w->rect;
    IRect rect = requested;
    if (!toDisplay && !w->is_child()) {
        // The desktop resized the window: never below the tracking size the window asks for.
        MINMAXINFO info = query_min_max(w);
        rect.right = rect.left + std::clamp<int>(rect.width(), info.ptMinTrackSize.x, info.ptMaxTrackSize.x);
        rect.bottom = rect.top + std::clamp<int>(rect.height(), info.ptMinTrackSize.y, info.ptMaxTrackSize.y);
        if (rect.width() != requested.width() || rect.height() != requested.height()) toDisplay = true;
    }
    bool moved = old.left != rect.left || old.top != rect.top;
    bool sized = old.width() != rect.width() || old.height() != rect.height();
    if (!moved && !sized) return;

    Window* parent = w->is_child() ? window_from_handle(w->parent) : nullptr;
    if (parent && w->visible && repaint) {
        // What the window covered must be drawn again by its parent.
        invalidate(parent, &old, true);
    }
    w->rect = rect;
    compute_client_area(w);
    if (!w->is_child()) {
        display::Scale scale = gdi::screen_scale();
        if (sized)
            w->pixels.resize(std::max(1, scale.device(rect.width())), std::max(1, scale.device(rect.height())), 0xC0C0C0);
        if (toDisplay && w->surface && display::installed())
            display::current().configure_surface(w->surface, w->rect, native_area(w));
    }
    bool classRedraw = w->window_class && (w->window_class->style & (CS_HREDRAW | CS_VREDRAW));
    if (sized || (w->is_child() && repaint)) {
        if (repaint || classRedraw || !w->is_child()) invalidate_all(w);
    }
    if (moved) {
        int x = w->rect.left + w->client.left, y = w->rect.top + w->client.top;
        SendMessage(handle, WM_MOVE, 0, MAKELONG(x, y));
    }
    if (sized && window_from_handle(handle))
        SendMessage(handle, WM_SIZE, w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                    MAKELONG(w->client.width(), w->client.height()));
}

}  // namespace user

using namespace user;

BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = window_from_handle(hwnd);
    if (!w) return FALSE;
    bool wasVisible = w->visible;
    bool show = command != SW_HIDE;
    bool minimize = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED ||
                    command == SW_SHOWMINNOACTIVE;

    if (!w->is_child()) {
        if (show) {
            bool wasMinimized = w->minimized;
            w->visible = true;
            w->minimized = minimize;
            if (w->surface && display::installed()) {
                // The desktop does the dragging: tell it the tracking size as the window
                // gives it now that its creation is done, not as it was before WM_CREATE.
                update_min_size(w);
                if (!window_from_handle(hwnd)) return FALSE;
                // A dialog whose owner takes no input while it is up is modal to the desktop too.
                Window* owner = window_from_handle(w->owner);
                display::current().set_modal(w->surface, owner && !owner->enabled());
                display::current().show_surface(w->surface, true);
                if (minimize) display::current().minimize_surface(w->surface);
            }
            if (!wasVisible || wasMinimized) invalidate_all(w);
            if (wasMinimized != minimize)
                SendMessage(hwnd, WM_SIZE, minimize ? SIZE_MINIMIZED : SIZE_RESTORED,
                            MAKELONG(w->client.width(), w->client.height()));
            access_shown(hwnd);
            bool activates = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                             command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
            if (activates && window_from_handle(hwnd)) activate(w, false);
        } else if (wasVisible) {
            w->visible = false;
            access_shown(hwnd);
            forget_focus_within(w);
            if (w->surface && display::installed()) display::current().show_surface(w->surface, false);
            if (active_window() == hwnd) {
                // Activation passes to the owner, or to the topmost other window.
                Window* next = window_from_handle(w->owner);
                if (!next || !next->visible) {
                    next = nullptr;
                    auto order = top_level_windows();
                    for (auto it = order.rbegin(); it != order.rend() && !next; ++it) {
                        Window* o = window_from_handle(*it);
                        if (o && o != w && o->visible) next = o;
                    }
                }
                if (next) activate(next, false);
            }
        }
        return wasVisible;
    }

    if (show == wasVisible) return wasVisible;
    w->visible = show;
    access_shown(hwnd);
    if (!show) {
        forget_focus_within(w);
        if (Window* parent = window_from_handle(w->parent)) invalidate(parent, &w->rect, true);
    } else {
        invalidate_all(w);
    }
    return wasVisible;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    if (!w) return FALSE;
    // Paints the window and its children at once instead of through the queue.
    std::vector<HWND> pending{hwnd};
    while (!pending.empty()) {
        HWND h = pending.back();
        pending.pop_back();
        Window* x = window_from_handle(h);
        if (!x || !really_visible(x)) continue;
        if (x->nonclient_dirty) {
            x->nonclient_dirty = false;
            SendMessage(h, WM_NCPAINT, 0, 0);
        }
        if (!x->update.empty()) SendMessage(h, WM_PAINT, 0, 0);
        for (auto it = x->children.rbegin(); it != x->children.rend(); ++it) pending.push_back(*it);
    }
    return TRUE;
}
