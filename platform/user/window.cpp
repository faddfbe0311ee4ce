// The window table and the calls that create, destroy and describe windows.
#include "window.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "kernel/faults.h"
#include "kernel/handle_table.h"
#include "kernel/procedures.h"
#include "access_hooks.h"
#include "focus.h"
#include "user/menus/menu.h"
#include "metrics.h"
#include "paint.h"
#include "queue.h"
#include "window_class.h"

namespace user {

namespace {

// Keeps the window records in a handle table and carries out the calls that create, destroy, query
// and reorder windows. window_from_handle turns a handle into its record and gives null once the
// window is destroyed; since a window procedure may destroy its own window, a handle has to be
// looked up again after a message is sent. Siblings stand in a list whose last entry is the
// topmost, both for top-level windows and for the children of a parent. A record destroyed while
// its procedure still runs waits in the graveyard until release_dead_windows finds its call count
// at zero.
kernel::HandleTable<Window>& table() {
    static kernel::HandleTable<Window> windows(0x20, 0x7FFF);
    return windows;
}

// Records of destroyed windows whose procedures are still running.
std::vector<std::unique_ptr<Window>>& graveyard() {
    // The records stay owned here because call_procedure still writes to the record's call count
    // after the procedure returns.
    static std::vector<std::unique_ptr<Window>> records;
    return records;
}

// New windows are appended and BringWindowToTop moves one to the end, so searches for the topmost
// window run backwards.
std::vector<HWND>& top_levels() {
    static std::vector<HWND> order;
    return order;
}

// The dialogs shown over `owner` are modal to the desktop while it takes no input: a dialog
// shown first and its owner disabled after it (a print job's cancel dialog) is modal too.
void tell_owned_dialogs_modal(Window* owner) {
    // Dialogs that are hidden now are skipped below; ShowWindow sets their modal state when they
    // appear.
    if (!display::installed()) return;
    for (HWND h : top_levels()) {
        Window* o = window_from_handle(h);
        if (o && o->owner == owner->handle && o->visible && o->surface)
            display::current().set_modal(o->surface, !owner->enabled());
    }
}

}  // namespace

// The destroyed flag is tested too, so a record on its way out is never handed out.
Window* window_from_handle(HWND hwnd) {
    Window* w = table().get(WORD(hwnd));
    return w && !w->destroyed ? w : nullptr;
}

unsigned user_free_percent() { return table().free_percent(); }

// Returns a copy, so a caller can send messages while looping even if they create, destroy or
// reorder windows. Each handle must still be looked up, as its window may have gone meanwhile.
std::vector<HWND> top_level_windows() { return top_levels(); }

// Frees only records with no call in progress; one whose procedure is still on the stack waits for
// a later pass.
void release_dead_windows() {
    auto& dead = graveyard();
    dead.erase(std::remove_if(dead.begin(), dead.end(), [](auto& w) { return w->calls == 0; }),
               dead.end());
}

// Climbs through the parents to the first window that is not a child; null when a parent on the
// way is gone.
Window* top_level_of(Window* w) {
    while (w && w->is_child()) w = window_from_handle(w->parent);
    return w;
}

// The result is relative to the top-level window's outer corner. A child's rect is relative to its
// parent's client area, so this and client_rect_in_top call each other up the chain. With the
// top-level client area starting at (4, 23), a child at (10, 10) comes out at (14, 33).
IRect window_rect_in_top(Window* w) {
    if (!w->is_child()) return {0, 0, w->rect.width(), w->rect.height()};
    Window* parent = window_from_handle(w->parent);
    if (!parent) return w->rect;
    IRect pc = client_rect_in_top(parent);
    return w->rect.offset(pc.left, pc.top);
}

// The stored client area is relative to the window's own corner, so only that corner's position
// has to be added.
IRect client_rect_in_top(Window* w) {
    IRect r = window_rect_in_top(w);
    return w->client.offset(r.left, r.top);
}

// Adds the top-level window's screen position to the client offset inside it: (100, 50) and (14,
// 33) give (114, 83). The chain of parents up to a top-level window must be intact.
void client_origin_on_screen(Window* w, int& x, int& y) {
    Window* top = top_level_of(w);
    IRect c = client_rect_in_top(w);
    x = top->rect.left + c.left;
    y = top->rect.top + c.top;
}

// Every window up the chain must be shown. Minimizing is looked at only on the top-level window,
// since it hides everything inside. A null window or a broken chain counts as not visible.
bool really_visible(Window* w) {
    for (; w; w = w->is_child() ? window_from_handle(w->parent) : nullptr) {
        if (!w->visible) return false;
        if (!w->is_child()) return !w->minimized;
    }
    return false;
}

// One disabled ancestor is enough to disable the window. Unlike really_visible, a chain that ends
// early counts as enabled.
bool really_enabled(Window* w) {
    for (; w; w = w->is_child() ? window_from_handle(w->parent) : nullptr)
        if (!w->enabled()) return false;
    return true;
}

namespace {

// A count and not a flag, because paint messages nest: a procedure handling WM_PAINT may cause a
// WM_ERASEBKGND, and the end of the inner one must not end the outer.
int paint_messages_running = 0;

bool is_paint_message(UINT message) {
    return message == WM_PAINT || message == WM_NCPAINT || message == WM_ERASEBKGND;
}

}  // namespace

// Gives 0 without running anything for a window that is null, destroyed or without a procedure.
LRESULT call_procedure(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!w || w->destroyed || !w->procedure) return 0;
    bool painting = is_paint_message(message);
    paint_messages_running += painting;
    // While the count is above zero, destroy_window_record moves the record to the graveyard
    // instead of freeing it, so the decrement after the call still has a record to write to.
    ++w->calls;
    LRESULT result = w->procedure(w->handle, message, wParam, lParam);
    --w->calls;
    paint_messages_running -= painting;
    return result;
}

bool inside_paint_message() { return paint_messages_running > 0; }

void notify_parent(HWND control, WORD code) {
    Window* w = window_from_handle(control);
    if (!w || !w->is_child()) return;
    // The id travels in wParam; lParam has the control's handle in its low word and the
    // notification code in its high word.
    SendMessage(w->parent, WM_COMMAND, w->id, MAKELONG(control, code));
}

// Derives the client area from the rect, the styles and the menu, relative to the window's own
// corner. It is stored, so it must be computed again when the rect changes. A width of 200 with
// borders of 4 gives 4 to 196.
void compute_client_area(Window* w) {
    Decoration d = decoration_for(w->style, w->ex_style, bool(w->menu), w->is_child());
    int width = w->rect.width(), height = w->rect.height();
    w->client = {std::min(d.left, width), std::min(d.top, height), std::max(d.left, width - d.right),
                 std::max(d.top, height - d.bottom)};
}

namespace {

void send_size_and_move(Window* w) {
    SendMessage(w->handle, WM_SIZE, w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                MAKELONG(w->client.width(), w->client.height()));
    // The client area's origin, not the window's corner: in screen coordinates for a top-level
    // window, in the parent's client coordinates for a child.
    int x = w->rect.left + w->client.left, y = w->rect.top + w->client.top;
    SendMessage(w->handle, WM_MOVE, 0, MAKELONG(x, y));
}

MINMAXINFO default_min_max() {
    MINMAXINFO info{};
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    int frame = GetSystemMetrics(SM_CXFRAME);
    // A maximized window is larger than the screen by a frame on each side, which puts the frame
    // just outside: 640 by 480 with a frame of 4 gives 648 by 488 at (-4, -4).
    info.ptMaxSize = {int16_t(sw + 2 * frame), int16_t(sh + 2 * frame)};
    info.ptMaxPosition = {int16_t(-frame), int16_t(-frame)};
    info.ptMinTrackSize = {int16_t(GetSystemMetrics(SM_CXMINTRACK)),
                           int16_t(GetSystemMetrics(SM_CYMINTRACK))};
    // The fields are 16 bits wide, so four times the screen is capped: a width of 10000 gives
    // 32767, not 40000.
    info.ptMaxTrackSize = {int16_t(std::min(32767, sw * 4)), int16_t(std::min(32767, sh * 4))};
    return info;
}

}  // namespace

// The defaults are filled in before the message, so a procedure changes only the fields it cares
// about. It may also destroy the window, so callers check the handle afterwards.
MINMAXINFO query_min_max(Window* w) {
    MINMAXINFO info = default_min_max();
    SendMessage(w->handle, WM_GETMINMAXINFO, 0, PTR_LPARAM(&info));
    return info;
}

void destroy_window_record(Window* w);

}  // namespace user

using namespace user;

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
}

// Builds the record completely before the creation messages go out, because the procedure may
// already ask about its window then. A null handle comes back for an unknown class, a child
// without a live parent, no free handle, a refused creation, or a window destroyed on the way.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param) {
    if (kernel::faults::next_call_fails(kernel::faults::Operation::WindowCreation)) return HWND();
    WindowClass* c = find_class(className);
    if (!c) return HWND();
    bool child = (style & WS_CHILD) != 0;
    Window* parentWindow = window_from_handle(parent);
    if (child && !parentWindow) return HWND();

    auto record = std::make_unique<Window>();
    Window* w = record.get();
    // The table owns the record from here on; w only borrows it.
    WORD h = table().add(std::move(record));
    if (!h) return HWND();
    w->handle = HWND(h);
    w->window_class = c;
    w->procedure = c->procedure;
    w->instance = instance;
    // Visibility is kept in w->visible and not in the style; the requested WS_VISIBLE is acted on
    // by ShowWindow at the very end.
    w->style = style & ~WS_VISIBLE;
    w->ex_style = exStyle;
    w->extra.assign(size_t(std::max(0, c->window_extra)), 0);
    // Balanced by the decrement in destroy_window_record.
    ++c->windows;

    if (child) {
        w->parent = parent;
        // For a child the menu argument carries the control's id, so no menu is attached.
        w->id = WORD(menu);
    } else {
        // The owner is always a top-level window: given a control, the window that contains it
        // becomes the owner.
        if (parentWindow) w->owner = top_level_of(parentWindow)->handle;
        // A menu passed by the caller takes precedence over the one named by the class.
        if (menu)
            w->menu = menu;
        else if (c->has_menu_name)
            w->menu = LoadMenu(c->instance, c->menu_name.c_str());
        if (w->menu) attach_menu(w->menu, w->handle);
    }

    // A default x discards the given y as well. On a screen 640 wide, a top-level window starts at
    // (80, 80).
    if (x == CW_USEDEFAULT) x = y = child ? 0 : GetSystemMetrics(SM_CXSCREEN) / 8;
    // A default width discards the given height too: 640 by 480 gives a window of 480 by 360.
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
        height = child ? 0 : GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    }
    w->rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
    // An integer in place of the name is not a readable address and gives an empty title.
    w->text = windowName && !IS_INTRESOURCE(windowName) ? windowName : "";
    compute_client_area(w);

    if (child) {
        parentWindow->children.push_back(w->handle);
    } else {
        // Listed before its first message, so that lookups through the top-level list already find
        // it.
        top_levels().push_back(w->handle);
        // The minimum and maximum tracking sizes apply from the start.
        MINMAXINFO info = query_min_max(w);
        if (!window_from_handle(w->handle)) return HWND();
        int cw = std::clamp<int>(w->rect.width(), info.ptMinTrackSize.x, info.ptMaxTrackSize.x);
        int ch = std::clamp<int>(w->rect.height(), info.ptMinTrackSize.y, info.ptMaxTrackSize.y);
        w->rect.right = w->rect.left + cw;
        w->rect.bottom = w->rect.top + ch;
        // Computed again because the clamping may have changed the size; the surface is then
        // created from the final rect.
        compute_client_area(w);
        create_surface_for(w, info);
    }

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = int16_t(w->rect.width());
    cs.cy = int16_t(w->rect.height());
    cs.x = int16_t(w->rect.left);
    cs.y = int16_t(w->rect.top);
    cs.style = LONG(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // Kept apart from the record, which the procedure may destroy during the messages below.
    HWND handle = w->handle;
    // WM_NCCREATE refuses with 0 and WM_CREATE with -1. After a refused WM_NCCREATE, WM_CREATE is
    // not sent at all.
    if (!SendMessage(handle, WM_NCCREATE, 0, PTR_LPARAM(&cs)) ||
        SendMessage(handle, WM_CREATE, 0, PTR_LPARAM(&cs)) == -1) {
        DestroyWindow(handle);
        return HWND();
    }
    // A procedure can destroy its window and still report success, so the handle decides.
    if (!window_from_handle(handle)) return HWND();
    send_size_and_move(w);
    if (!window_from_handle(handle)) return HWND();
    // Told only once the window has survived its creation messages.
    if (AccessWatcher* watcher = access_watcher()) watcher->created(handle);
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOWNORMAL);
    return handle;
}

namespace user {

// Takes the window out of its list, its class's count and the table, and sends no window message
// itself. Afterwards w may be freed, so the caller must not touch it.
void destroy_window_record(Window* w) {
    HWND handle = w->handle;
    if (!w->is_child()) {
        auto& order = top_levels();
        order.erase(std::remove(order.begin(), order.end(), handle), order.end());
        destroy_surface_for(w);
    } else if (Window* parent = window_from_handle(w->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
    }
    if (w->window_class) --w->window_class->windows;
    forget_accessible_name(handle);
    w->destroyed = true;
    // Removal hands ownership back. With no call running the record is freed on return; otherwise
    // the graveyard keeps it.
    std::unique_ptr<Window> record = table().remove(WORD(handle));
    if (w->calls > 0) graveyard().push_back(std::move(record));
}

}  // namespace user

// Owned windows go first, then this one is hidden; WM_DESTROY reaches it before its children are
// destroyed, and WM_NCDESTROY after. The record leaves the table only at the end, so the handle
// still works during these messages.
BOOL DestroyWindow(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    if (!w) return FALSE;
    ++w->calls;  // keeps the record while its children and owned windows go
    bool wasVisible = w->visible;

    // Owned windows (dialogs, message boxes) go before their owner.
    for (HWND other : top_level_windows()) {
        Window* o = window_from_handle(other);
        if (o && o->owner == hwnd) DestroyWindow(other);
    }
    // Hiding lets ShowWindow pass activation to another window while this record is still valid.
    if (wasVisible) ShowWindow(hwnd, SW_HIDE);
    forget_focus_within(w);

    if (AccessWatcher* watcher = access_watcher()) watcher->destroying(hwnd);
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // A copy, because each child erases itself from w->children as it goes.
    std::vector<HWND> children = w->children;
    for (HWND child : children) DestroyWindow(child);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);

    if (!w->is_child() && w->menu) {
        // Detached first, so the menu no longer refers to the window when it is destroyed.
        detach_menu(w->menu, hwnd);
        DestroyMenu(w->menu);
    }
    // Gives up the hold taken above, so that only procedures still running can send the record to
    // the graveyard.
    --w->calls;
    destroy_window_record(w);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return window_from_handle(hwnd) != nullptr; }

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    return w && really_visible(w);
}

// Looks at the window's own flag only; a disabled parent does not count here, as it does in
// really_enabled.
BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    return w && w->enabled();
}

// Finds descendants at any depth. A window is not its own child, and an owned window is not a
// child of its owner.
BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    while (w && w->is_child()) {
        if (w->parent == parent) return TRUE;
        w = window_from_handle(w->parent);
    }
    return FALSE;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    return w && w->minimized;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = window_from_handle(hwnd);
    if (!w) return FALSE;
    // Negative sizes become 0. The last argument has the display told of the move, and with it
    // move_window does not apply the tracking limits.
    move_window(w, IRect{x, y, x + std::max(0, width), y + std::max(0, height)}, repaint != 0, true);
    return TRUE;
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    Window* w = window_from_handle(hwnd);
    if (!w || !rect) return;
    IRect r = w->rect;
    // A child's rect is relative to its parent's client area, so that area's screen origin is
    // added.
    if (w->is_child()) {
        Window* parent = window_from_handle(w->parent);
        int ox = 0, oy = 0;
        if (parent) client_origin_on_screen(parent, ox, oy);
        r = r.offset(ox, oy);
    }
    *rect = {int16_t(r.left), int16_t(r.top), int16_t(r.right), int16_t(r.bottom)};
}

void GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = window_from_handle(hwnd);
    if (!w || !rect) return;
    *rect = {0, 0, int16_t(w->client.width()), int16_t(w->client.height())};
}

void ClientToScreen(HWND hwnd, POINT* point) {
    Window* w = window_from_handle(hwnd);
    if (!w || !point) return;
    int x, y;
    client_origin_on_screen(w, x, y);
    point->x = int16_t(point->x + x);
    point->y = int16_t(point->y + y);
}

void ScreenToClient(HWND hwnd, POINT* point) {
    Window* w = window_from_handle(hwnd);
    if (!w || !point) return;
    int x, y;
    client_origin_on_screen(w, x, y);
    point->x = int16_t(point->x - x);
    point->y = int16_t(point->y - y);
}

int GetWindowText(HWND hwnd, LPSTR buffer, int max) {
    if (!buffer || max <= 0 || !IsWindow(hwnd)) return 0;
    // Emptied first, so a procedure that writes nothing leaves an empty string.
    buffer[0] = 0;
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(std::min(max, 0xFFFF)), PTR_LPARAM(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    if (!IsWindow(hwnd)) return 0;
    return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// The procedure handles the change through WM_SETTEXT, with null sent as an empty string; the
// watcher is told afterwards, when the new name can be read.
void SetWindowText(HWND hwnd, LPCSTR text) {
    if (!IsWindow(hwnd)) return;
    SendMessage(hwnd, WM_SETTEXT, 0, PTR_LPARAM(text ? text : ""));
    if (AccessWatcher* watcher = access_watcher()) watcher->renamed(hwnd);
}

int GetClassName(HWND hwnd, LPSTR buffer, int max) {
    Window* w = window_from_handle(hwnd);
    if (!w || !buffer || max <= 0) return 0;
    lstrcpyn(buffer, w->window_class->name.c_str(), max);
    return lstrlen(buffer);
}

namespace {

// The whole value must fit: with 4 extra bytes, a word at index 2 fits and one at 3 does not.
// Negative indexes are refused.
bool extra_range(Window* w, int index, int size) {
    return index >= 0 && size_t(index) + size_t(size) <= w->extra.size();
}

}  // namespace

WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = window_from_handle(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWW_ID: return w->id;
    case GWW_HINSTANCE: return WORD(w->instance);
    case GWW_HWNDPARENT: return WORD(w->is_child() ? w->parent : w->owner);
    default:
        if (!extra_range(w, index, 2)) return 0;
        WORD value;
        // Copied bytewise, because any byte offset is allowed and the value may not be aligned.
        std::memcpy(&value, &w->extra[size_t(index)], 2);
        return value;
    }
}

// Only the id and the extra bytes can be written; other indexes change nothing and return 0. A
// return of 0 can also be the old value.
WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = window_from_handle(hwnd);
    if (!w) return 0;
    WORD old = GetWindowWord(hwnd, index);
    if (index == GWW_ID)
        w->id = value;
    else if (extra_range(w, index, 2))
        std::memcpy(&w->extra[size_t(index)], &value, 2);
    else
        return 0;
    return old;
}

LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = window_from_handle(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_WNDPROC:
        // A procedure's address may not fit in a LONG, so a registered token stands for it;
        // SetWindowLong and CallWindowProc turn tokens back into addresses.
        return LONG(win16::register_procedure(reinterpret_cast<void (*)()>(w->procedure)));
    case GWL_STYLE: return LONG(w->style | (w->visible ? WS_VISIBLE : 0));
    case GWL_EXSTYLE: return LONG(w->ex_style);
    default:
        if (!extra_range(w, index, 4)) return 0;
        LONG value;
        std::memcpy(&value, &w->extra[size_t(index)], 4);
        return value;
    }
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = window_from_handle(hwnd);
    if (!w) return 0;
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_WNDPROC: {
        auto procedure = kernel::procedure_address(DWORD(value));
        // An unknown token leaves the current procedure in place.
        if (!procedure) return 0;
        w->procedure = reinterpret_cast<WINDOWPROC>(procedure);
        return old;
    }
    // WS_VISIBLE is dropped: setting the style neither shows nor hides the window, which is left
    // to ShowWindow.
    case GWL_STYLE: w->style = DWORD(value) & ~WS_VISIBLE; return old;
    case GWL_EXSTYLE: w->ex_style = DWORD(value); return old;
    default:
        if (!extra_range(w, index, 4)) return 0;
        std::memcpy(&w->extra[size_t(index)], &value, 4);
        return old;
    }
}

LRESULT CallWindowProc(FARPROC procedure, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto address = kernel::procedure_address(procedure.token);
    if (!address) return 0;
    Window* w = window_from_handle(hwnd);
    // Holds the record as call_procedure does, since the procedure called here may destroy the
    // window too. The call is made even when the handle has no window.
    if (w) ++w->calls;
    LRESULT result = reinterpret_cast<WINDOWPROC>(address)(hwnd, message, wParam, lParam);
    if (w) --w->calls;
    return result;
}

HWND GetParent(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    if (!w) return HWND();
    return w->is_child() ? w->parent : w->owner;
}

// Siblings are taken in list order, from front to back; stepping past either end gives a null
// handle.
HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = window_from_handle(hwnd);
    if (!w) return HWND();
    if (relation == GW_CHILD) return w->children.empty() ? HWND() : w->children.front();
    if (relation == GW_OWNER) return w->owner;
    const std::vector<HWND>* siblings = &top_levels();
    if (w->is_child()) {
        Window* parent = window_from_handle(w->parent);
        if (!parent) return HWND();
        siblings = &parent->children;
    }
    auto it = std::find(siblings->begin(), siblings->end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    case GW_HWNDNEXT: return it + 1 < siblings->end() ? *(it + 1) : HWND();
    case GW_HWNDPREV: return it > siblings->begin() ? *(it - 1) : HWND();
    default: return HWND();
    }
}

HWND GetDesktopWindow() { return HWND(); }

// Returns whether the window was disabled before the call. WM_ENABLE is sent only when the state
// changes.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = window_from_handle(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = !w->enabled();
    // Enabling a disabled window or disabling an enabled one is a change; repeating the present
    // state is not.
    bool changes = bool(enable) == wasDisabled;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        SendMessage(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // The flag is set before focus and capture are let go, so the window already counts as
        // disabled while that happens.
        w->style |= WS_DISABLED;
        forget_focus_within(w);
        release_capture_within(w);
        SendMessage(hwnd, WM_ENABLE, FALSE, 0);
    }
    // WM_ENABLE may have destroyed the window.
    if (changes && (w = window_from_handle(hwnd)) && !w->is_child()) tell_owned_dialogs_modal(w);
    return wasDisabled;
}

// Moves the handle to the end of its list, the topmost place; no message is sent and the display
// is not told.
BOOL BringWindowToTop(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    if (!w) return FALSE;
    auto& siblings = w->is_child() ? window_from_handle(w->parent)->children : top_levels();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    siblings.push_back(hwnd);
    return TRUE;
}

// The point is in the parent's client coordinates. Only direct children are tried, topmost first;
// hidden ones are passed over, disabled ones are not.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
    Window* w = window_from_handle(parent);
    if (!w) return HWND();
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        Window* c = window_from_handle(*it);
        if (c && c->visible && c->rect.contains(point.x, point.y)) return *it;
    }
    // Where no child is hit, the parent itself answers for its client area; outside that the
    // result is null.
    return IRect{0, 0, w->client.width(), w->client.height()}.contains(point.x, point.y) ? parent
                                                                                      : HWND();
}

HWND WindowFromPoint(POINT point) {
    auto order = top_levels();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Window* top = window_from_handle(*it);
        if (!top || !really_visible(top) || !top->rect.contains(point.x, point.y)) continue;
        // The screen point is made relative to the window's outer corner: (114, 83) in a window at
        // (100, 50) becomes (14, 33).
        return deepest_child_at(top, point.x - top->rect.left, point.y - top->rect.top)->handle;
    }
    return HWND();
}
