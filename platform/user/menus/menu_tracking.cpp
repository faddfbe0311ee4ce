// The menu loop. While it runs, the window's mouse and keyboard input belongs to the menu:
// the loop takes every message itself, handles mouse and keys, and dispatches the rest
// (painting, timers, posted messages) as usual. The window keeps the capture, so presses
// anywhere on the screen come here and a press outside closes the menu.
#include "menu_tracking.h"

#include <cctype>

#include "user/access_hooks.h"
#include "user/input.h"
#include "menu.h"
#include "user/mnemonic.h"
#include "user/nonclient.h"
#include "user/queue.h"
#include "popup_menu.h"
#include "system_menu.h"

namespace user {

namespace {

// Bar items count from 0, so a test for `title < 0` catches both special titles. tracked_menu()
// hands the value out as it is, so these numbers must agree with those documented for
// TrackedMenu::title.
constexpr int noTitle = -2;
constexpr int systemTitle = -1;

// The state of one run of the menu loop. It lives on the stack of track(); the handlers below
// change it and the loop reads `done` after each message. `title` and `item` are positions, so
// they are checked against the menu's current size before use. `chosen`, `command` and
// `system_command` only record the choice, which track() sends after the menu is gone.
struct Tracker {
    HWND owner;
    HMENU bar;     // the menu bar, or 0
    HMENU system;  // the system menu, or 0
    int title = noTitle;
    HWND popup;
    HMENU open;
    POINT owner_at{};  // where the owner was when the popup opened
    int item = -1;
    bool done = false;
    bool chosen = false;
    UINT command = 0;
    bool system_command = false;
};

// Points at the Tracker in track()'s frame while a menu is in use and is null otherwise.
// can_track() refuses to start while it is set, so a menu cannot be started inside another one.
Tracker* tracker = nullptr;

// The stops Left and Right visit, in order: with a system menu and a bar of two items this gives
// -1, 0, 1.
std::vector<int> title_slots(const Tracker& t) {
    std::vector<int> slots;
    if (t.system) slots.push_back(systemTitle);
    if (Menu* bar = menu_from_handle(t.bar))
        for (size_t i = 0; i < bar->items.size(); ++i) slots.push_back(int(i));
    return slots;
}

MenuItem* title_item(const Tracker& t, int title) {
    Menu* bar = menu_from_handle(t.bar);
    if (!bar || title < 0 || size_t(title) >= bar->items.size()) return nullptr;
    return &bar->items[size_t(title)];
}

// WM_MENUSELECT carries the flags in the low word of lParam and the menu's handle, cut to a WORD,
// in the high word.
void send_select(const Tracker& t, WPARAM id, UINT flags, HMENU menu) {
    if (AccessWatcher* watcher = access_watcher()) watcher->menu_selected(t.owner, id, flags, menu);
    SendMessage(t.owner, WM_MENUSELECT, id, MAKELONG(flags, WORD(menu)));
}

void repaint_bar(const Tracker& t) {
    if (Window* w = window_from_handle(t.owner)) w->nonclient_dirty = true;
}

// Leaves `title` alone, so the bar item stays highlighted after its popup closes. Does no harm
// when no popup is open.
void close_popup(Tracker& t) {
    if (t.popup) DestroyWindow(t.popup);
    t.popup = HWND();
    t.open = HMENU();
    t.item = -1;
}

bool selectable(const MenuItem& item) { return !(item.flags & MF_SEPARATOR); }
// Grayed and disabled items can be highlighted but not chosen; an item that leads to a popup has
// no command to send.
bool choosable(const MenuItem& item) {
    return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_POPUP));
}

void select_item(Tracker& t, int index, bool byMouse) {
    Menu* menu = menu_from_handle(t.open);
    if (!menu || index < 0 || size_t(index) >= menu->items.size()) return;
    t.item = index;
    set_popup_highlight(t.popup, index);
    const MenuItem& item = menu->items[size_t(index)];
    // The id a window is told depends on the item: 0 for a separator, the popup's handle for an
    // item that has one, the command id for the rest.
    WPARAM id = (item.flags & MF_SEPARATOR) ? 0 : (item.flags & MF_POPUP) ? WORD(item.popup) : item.id;
    UINT flags = item.flags | MF_HILITE | (byMouse ? MF_MOUSESELECT : 0) |
                 (t.open == t.system ? MF_SYSMENU : 0);
    send_select(t, id, flags, t.open);
}

// The next item Up or Down reaches: separators are passed over, grayed items are not.
int step_item(const Tracker& t, int from, int direction) {
    Menu* menu = menu_from_handle(t.open);
    if (!menu || menu->items.empty()) return -1;
    int n = int(menu->items.size());
    int i = from;
    for (int tries = 0; tries < n; ++tries) {
        i = from < 0 && tries == 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
        if (selectable(menu->items[size_t(i)])) return i;
    }
    return -1;
}

// Opens the popup of the current title. On an early return the title stays highlighted with no
// popup, which is what happens for a grayed item or a plain command.
void open_popup(Tracker& t, bool highlightFirst) {
    HMENU menu;
    int index = 0;
    IRect below;  // the screen rectangle the popup drops from
    Window* w = window_from_handle(t.owner);
    if (!w) return;
    // The popup is placed from the window's screen position, so that position is brought up to
    // date first. The window is checked again afterwards because moving it may run its code.
    take_desktop_position(t.owner);
    if (!IsWindow(t.owner)) return;
    if (t.title == systemTitle) {
        menu = t.system;
        below = system_box_on_screen(t.owner);
    } else {
        MenuItem* item = title_item(t, t.title);
        if (!item || !(item->flags & MF_POPUP) || (item->flags & (MF_GRAYED | MF_DISABLED))) return;
        menu = item->popup;
        index = t.title;
        std::vector<IRect> rects = menu_bar_items_on_screen(t.owner);
        if (size_t(t.title) < rects.size()) below = rects[size_t(t.title)];
    }
    if (!menu_from_handle(menu)) return;
    // The program may fill or change the menu while it handles this message, so the window and the
    // menu are looked up again before the popup is made. The low word is the title's position (0
    // for the system menu), the high word 1 for the system menu.
    SendMessage(t.owner, WM_INITMENUPOPUP, WORD(menu), MAKELONG(index, menu == t.system ? 1 : 0));
    if (!IsWindow(t.owner) || !menu_from_handle(menu) || t.done) return;
    HWND popup = create_popup_window(t.owner, menu, below.left, below.bottom, below.top);
    if (!popup) return;
    t.popup = popup;
    t.open = menu;
    // menu_owner_moved() measures the owner's later moves from this point.
    t.owner_at = {int16_t(w->rect.left), int16_t(w->rect.top)};
    t.item = -1;
    // Shown without activation, so the owner stays the active window.
    ShowWindow(popup, SW_SHOWNA);
    if (highlightFirst) select_item(t, step_item(t, -1, 1), false);
}

// Highlights a bar item (or the system menu) and, with `open`, drops its popup.
void select_title(Tracker& t, int title, bool open, bool byMouse, bool highlightFirst) {
    close_popup(t);
    t.title = title;
    repaint_bar(t);
    UINT mouse = byMouse ? MF_MOUSESELECT : 0;
    if (title == systemTitle) {
        send_select(t, WORD(t.system), MF_POPUP | MF_HILITE | MF_SYSMENU | mouse, t.system);
    } else if (MenuItem* item = title_item(t, title)) {
        if (item->flags & MF_POPUP)
            send_select(t, WORD(item->popup), item->flags | MF_POPUP | MF_HILITE | mouse, t.bar);
        else
            send_select(t, item->id, item->flags | MF_HILITE | mouse, t.bar);
    }
    if (open && !t.done) open_popup(t, highlightFirst);
}

// Does nothing for an item that cannot be chosen, so a click or Enter on a grayed item leaves the
// menu open. Otherwise the choice is noted and the loop ends.
void choose(Tracker& t, const MenuItem& item, bool fromSystem) {
    if (!choosable(item)) return;
    t.chosen = true;
    t.command = item.id;
    t.system_command = fromSystem;
    t.done = true;
}

void choose_item(Tracker& t, int index) {
    Menu* menu = menu_from_handle(t.open);
    if (!menu || index < 0 || size_t(index) >= menu->items.size()) return;
    choose(t, menu->items[size_t(index)], t.open == t.system);
}

// A bar item that is a command rather than a popup is chosen from the bar itself.
bool choose_title(Tracker& t) {
    MenuItem* item = title_item(t, t.title);
    if (!item || (item->flags & MF_POPUP)) return false;
    choose(t, *item, false);
    return true;
}

int title_at(const Tracker& t, int x, int y) {
    if (t.system && system_box_on_screen(t.owner).contains(x, y)) return systemTitle;
    if (!t.bar) return noTitle;
    std::vector<IRect> rects = menu_bar_items_on_screen(t.owner);
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].contains(x, y)) return int(i);
    return noTitle;
}

// The cast to unsigned char matters: accented Windows-1252 letters may be negative as char, and
// tolower is undefined for such values.
char first_letter_of(const std::string& text) {
    for (char c : text)
        if (c != '&') return char(std::tolower((unsigned char)c));
    return 0;
}

// The item a letter names: the one whose mnemonic it is; else among those it begins, the next
// after `after`. `unique` tells whether the letter can name only that one.
int match_letter(Menu* menu, char key, int after, bool& unique) {
    unique = true;
    if (!menu) return -1;
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (selectable(menu->items[i]) && mnemonic_of(menu->items[i].text) == key) return int(i);
    std::vector<int> matches;
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (selectable(menu->items[i]) && first_letter_of(menu->items[i].text) == key)
            matches.push_back(int(i));
    if (matches.empty()) return -1;
    unique = matches.size() == 1;
    for (int m : matches)
        if (m > after) return m;
    return matches.front();
}

void move_along_bar(Tracker& t, int direction) {
    std::vector<int> slots = title_slots(t);
    if (slots.size() < 2) return;
    size_t at = 0;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] == t.title) at = i;
    int n = int(slots.size());
    // With stops -1, 0, 1 and title 1, Right gives (2 + 1 + 3) % 3 = 0, the system menu. An open
    // popup is followed by the neighbour's popup; a bare highlight moves without opening one.
    int next = (int(at) + direction + n) % n;
    select_title(t, slots[size_t(next)], t.popup != HWND(), false, true);
}

void handle_key(Tracker& t, const MSG& m) {
    bool repeat = (m.lParam & key_was_down) != 0;
    switch (m.wParam) {
    case VK_MENU:
    case VK_F10:
        // A held Alt repeats its key-down. Without this test a menu opened with Alt+letter would
        // close again while Alt is still down.
        if (repeat) return;
        t.done = true;
        // Otherwise letting go of this Alt would count as Alt released alone and enter the menu
        // bar again.
        alt_press_taken();
        return;
    case VK_ESCAPE:
        // The first Escape closes the popup and keeps the title highlighted, the second leaves the
        // menu. Without a bar there is no title to go back to, so one Escape is enough.
        if (t.popup && t.bar) select_title(t, t.title, false, false, false);
        else t.done = true;
        return;
    case VK_LEFT: move_along_bar(t, -1); return;
    case VK_RIGHT: move_along_bar(t, 1); return;
    case VK_UP:
    case VK_DOWN: {
        int direction = m.wParam == VK_DOWN ? 1 : -1;
        if (t.popup) {
            int next = step_item(t, t.item, direction);
            // When the search wraps round to the same item, the highlight stays and no second
            // WM_MENUSELECT is sent.
            if (next >= 0 && next != t.item) select_item(t, next, false);
        } else {
            open_popup(t, true);
        }
        return;
    }
    case VK_RETURN:
        if (t.popup) {
            if (t.item >= 0) choose_item(t, t.item);
        } else if (!choose_title(t)) {
            open_popup(t, true);
        }
        return;
    case VK_SPACE:
        if ((m.lParam & key_alt_down) && t.system) select_title(t, systemTitle, true, false, true);
        return;
    default: break;
    }
    char letter = mnemonic_of_key(m.wParam);
    if (!letter) return;
    bool unique;
    if (t.popup) {
        Menu* menu = menu_from_handle(t.open);
        int index = match_letter(menu, letter, t.item, unique);
        if (index < 0) {
            MessageBeep(0);
            return;
        }
        select_item(t, index, false);
        // A letter that fits several items just moves the highlight; Enter then chooses.
        if (unique) choose_item(t, index);
        return;
    }
    int title = match_letter(menu_from_handle(t.bar), letter, t.title, unique);
    if (title < 0) {
        MessageBeep(0);
        return;
    }
    // For a bar item without a popup this highlights the title and opens nothing; Enter chooses
    // it.
    select_title(t, title, true, false, true);
}

bool is_client_mouse(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK; }
bool is_nonclient_mouse(UINT message) {
    return message >= WM_NCMOUSEMOVE && message <= WM_NCLBUTTONDBLCLK;
}

void handle_mouse(Tracker& t, const MSG& m) {
    // The coordinates are signed 16-bit halves: with the capture, a pointer left of the window
    // gives negative values, 0xFFFB being -5. Client messages are converted to the screen, while
    // nonclient ones are in screen coordinates already.
    POINT p{int16_t(LOWORD(m.lParam)), int16_t(HIWORD(m.lParam))};
    if (is_client_mouse(m.message)) ClientToScreen(m.hwnd, &p);
    bool down = m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONDBLCLK ||
                m.message == WM_NCLBUTTONDOWN || m.message == WM_NCLBUTTONDBLCLK;
    bool otherDown = m.message == WM_RBUTTONDOWN || m.message == WM_MBUTTONDOWN;
    bool up = m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP;
    bool move = m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE;

    // The popup is tested before the bar, since it may lie over it. A release chooses the item
    // under the pointer, so both a click and press, drag and release work. A point on no item is
    // ignored and does not close the menu.
    if (t.popup && popup_contains(t.popup, p.x, p.y)) {
        int item = popup_item_at(t.popup, p.x, p.y);
        if (item < 0) return;
        if ((move || down) && item != t.item) select_item(t, item, true);
        if (up) choose_item(t, item);
        return;
    }
    int title = title_at(t, p.x, p.y);
    if (title != noTitle) {
        if (down) {
            // A press on the title of the open popup closes the menu, as a second click does.
            if (title == t.title && t.popup) t.done = true;
            else select_title(t, title, true, true, false);
        } else if (move && title != t.title && (t.popup || GetKeyState(VK_LBUTTON) < 0)) {
            select_title(t, title, true, true, false);
        } else if (up && title == t.title && !t.popup) {
            choose_title(t);
        }
        return;
    }
    // A release outside does not end the menu; a press does.
    if (down || otherDown) t.done = true;
}

void run_loop(Tracker& t) {
    while (!t.done && IsWindow(t.owner)) {
        // A dispatched message can run code that takes or releases the capture, so it is claimed
        // again before each wait.
        if (GetCapture() != t.owner) SetCapture(t.owner);
        MSG m;
        if (!GetMessage(&m, HWND(), 0, 0)) {
            // The program is ending: the loop that called us must see the quit too.
            PostQuitMessage(int(m.wParam));
            break;
        }
        // Key releases, characters and the wheel are dropped, so the focus window does not see
        // typing meant for the menu.
        if (is_client_mouse(m.message) || is_nonclient_mouse(m.message)) handle_mouse(t, m);
        else if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) handle_key(t, m);
        else if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP || m.message == WM_CHAR ||
                 m.message == WM_SYSCHAR || m.message == WM_MOUSEWHEEL)
            continue;
        else DispatchMessage(&m);
    }
}

// Runs a menu from its first highlight to the end, then gives the choice to the window.
void track(HWND owner, int title, bool open, bool byMouse, bool highlightFirst) {
    Tracker t;
    t.owner = owner;
    t.bar = GetMenu(owner);
    update_system_menu_states(owner);
    t.system = system_menu_of(owner);
    // Set before the first message goes out, so that a handler that tries to start a menu is
    // turned away by can_track().
    tracker = &t;
    SetCapture(owner);
    // Sent before anything is highlighted, so the program can bring its menus up to date first.
    SendMessage(owner, WM_INITMENU, WORD(title == systemTitle ? t.system : t.bar), 0);
    if (IsWindow(owner)) {
        select_title(t, title, open, byMouse, highlightFirst);
        run_loop(t);
    }
    // The popup, `tracker` and the capture are cleared before the choice is sent, so the command's
    // handler may open a dialog or another menu. This part also runs when the owner was destroyed
    // meanwhile.
    close_popup(t);
    tracker = nullptr;
    if (GetCapture() == owner) ReleaseCapture();
    if (!IsWindow(owner)) return;
    repaint_bar(t);
    if (AccessWatcher* watcher = access_watcher()) watcher->menu_selected(owner, 0, 0xFFFF, HMENU());
    // Flags of 0xFFFF with no menu tell the window that the menu has closed.
    SendMessage(owner, WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0));
    if (t.chosen && IsWindow(owner))
        SendMessage(owner, t.system_command ? WM_SYSCOMMAND : WM_COMMAND, WPARAM(t.command), 0);
}

bool can_track(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    return w && !w->is_child() && !tracker && really_visible(w) && w->enabled();
}

}  // namespace

// A point on no bar item, or a window without a system menu, starts nothing.
void track_menu_with_mouse(HWND hwnd, int hit, int screenX, int screenY) {
    if (!can_track(hwnd)) return;
    int title = noTitle;
    if (hit == HTSYSMENU) {
        if (system_menu_of(hwnd)) title = systemTitle;
    } else {
        std::vector<IRect> rects = menu_bar_items_on_screen(hwnd);
        for (size_t i = 0; i < rects.size(); ++i)
            if (rects[i].contains(screenX, screenY)) title = int(i);
    }
    if (title == noTitle) return;
    track(hwnd, title, true, true, false);
}

void track_menu_with_keyboard(HWND hwnd, char key) {
    if (!can_track(hwnd)) return;
    if (key == ' ') {
        if (system_menu_of(hwnd)) track(hwnd, systemTitle, true, false, true);
        return;
    }
    Menu* bar = menu_from_handle(GetMenu(hwnd));
    if (!bar || bar->items.empty()) return;
    if (key == 0) {
        // Highlights the first title with no popup; Down, Up or Enter then opens it.
        track(hwnd, 0, false, false, false);
        return;
    }
    bool unique;
    int title = match_letter(bar, char(std::tolower((unsigned char)key)), -1, unique);
    if (title < 0) {
        MessageBeep(0);
        return;
    }
    track(hwnd, title, true, false, true);
}

// Sends WM_SYSCOMMAND to the top-level window instead of starting the menu directly, so keys
// pressed in a child reach its parent's menu and the window procedure can step in.
bool menu_key(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = window_from_handle(hwnd);
    Window* top = top_level_of(w);
    if (!top) return false;
    bool alt = (lParam & key_alt_down) != 0;
    // Pressing Alt decides nothing yet; its release does, once it is known whether another key
    // came between.
    if (message == WM_SYSKEYDOWN && wParam == VK_MENU) return true;
    if (message == WM_SYSKEYUP && (wParam == VK_MENU || wParam == VK_F10)) {
        if (wParam == VK_F10 || alt_released_alone()) SendMessage(top->handle, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return true;
    }
    if (message != WM_SYSKEYDOWN || !alt) return false;
    char key = wParam == VK_SPACE ? ' ' : mnemonic_of_key(wParam);
    // Keys that are neither letter, digit nor Space, such as F4, are left to the caller.
    if (!key) return false;
    SendMessage(top->handle, WM_SYSCOMMAND, SC_KEYMENU, key);
    return true;
}

void menu_owner_moved(HWND hwnd) {
    if (!tracker || tracker->owner != hwnd || !tracker->popup) return;
    Window* w = window_from_handle(hwnd);
    Window* popup = window_from_handle(tracker->popup);
    if (!w || !popup) return;
    // If the owner goes from (100, 100) to (130, 90), dx is 30 and dy is -10, and a popup at (110,
    // 140) moves to (140, 130). The new position is stored before the popup moves, so a second
    // report of the same place changes nothing.
    int dx = w->rect.left - tracker->owner_at.x, dy = w->rect.top - tracker->owner_at.y;
    if (!dx && !dy) return;
    tracker->owner_at = {int16_t(w->rect.left), int16_t(w->rect.top)};
    MoveWindow(tracker->popup, popup->rect.left + dx, popup->rect.top + dy, popup->rect.width(), popup->rect.height(),
               TRUE);
}

int highlighted_bar_item(HWND hwnd) {
    // Negative titles, the system menu and none, have no bar item to highlight.
    if (!tracker || tracker->owner != hwnd || tracker->title < 0) return -1;
    return tracker->title;
}

TrackedMenu tracked_menu() {
    TrackedMenu view;
    if (!tracker) return view;
    view.owner = tracker->owner;
    view.title = tracker->title;
    view.popup = tracker->popup;
    view.popup_menu = tracker->open;
    view.item = tracker->item;
    return view;
}

std::vector<IRect> menu_bar_items_on_screen(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    Menu* bar = w ? menu_from_handle(GetMenu(hwnd)) : nullptr;
    if (!bar) return {};
    NonClientLayout l = layout_nonclient(w);
    if (l.menu_bar.empty()) return {};
    // An information context is enough here: the layout needs a device to measure text with, not
    // one to draw on.
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    std::vector<IRect> rects = menu_bar_layout(bar, ic, l.menu_bar);
    DeleteDC(ic);
    // The layout is in window coordinates, so the window's corner is added to reach the screen.
    for (IRect& r : rects) r = r.offset(w->rect.left, w->rect.top);
    return rects;
}

IRect system_box_on_screen(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    if (!w || w->is_child()) return {};
    return layout_nonclient(w).system_box.offset(w->rect.left, w->rect.top);
}

}  // namespace user
