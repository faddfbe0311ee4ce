// The robot's view of menus: which one is open and what is highlighted, and clicks on bar
// items and popup items found by their text.
#include "robot.h"

#include "gdi/gdi_internal.h"
#include "user/menus/menu.h"
#include "user/menus/menu_tracking.h"
#include "user/menus/popup_menu.h"
#include "user/menus/system_menu.h"
#include "user/window.h"

namespace robot {

namespace {

// "&Open\tCtrl+O" becomes "Open". Without a tab, `find` gives npos and `substr` keeps the whole
// text.
std::string shown(const std::string& text) { return gdi::without_prefixes(text.substr(0, text.find('\t'))); }

// Accepts the stored text as well as the shown one, so a test may pass either form; a null `text`
// matches nothing.
bool names(const std::string& itemText, const char* text) {
    return text && (itemText == text || shown(itemText) == text);
}

POINT middle(const display::IRect& r) { return {int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)}; }

}  // namespace

// The rectangle is read on the program's thread and the click made from the robot's. An index out
// of range yields an empty rectangle and so false. Success is judged by a popup being open
// afterwards: a bar item without a popup is clicked, yet the result is false.
bool Robot::open_menu(HWND window, int index) {
    display::IRect r = run([=] {
        std::vector<display::IRect> rects = user::menu_bar_items_on_screen(window);
        return index >= 0 && size_t(index) < rects.size() ? rects[size_t(index)] : display::IRect{};
    });
    if (r.empty()) return false;
    POINT p = middle(r);
    click(p.x, p.y);
    return menu_popup_window() != HWND();
}

// The first bar item with a matching title wins; -1 stands for a window without a menu bar as well
// as for an unknown title.
bool Robot::open_menu(HWND window, const char* title) {
    int index = run([=] {
        user::Menu* bar = user::menu_from_handle(GetMenu(window));
        if (!bar) return -1;
        for (size_t i = 0; i < bar->items.size(); ++i)
            if (names(bar->items[i].text, title)) return int(i);
        return -1;
    });
    return index >= 0 && open_menu(window, index);
}

bool Robot::open_system_menu(HWND window) {
    display::IRect r = run([=] { return user::system_box_on_screen(window); });
    if (r.empty()) return false;
    POINT p = middle(r);
    click(p.x, p.y);
    return menu_popup_window() != HWND();
}

// Searches only the popup open now, so a menu must have been opened first. Separators are passed
// over, but grayed items are not: true tells that an item was clicked, not that a command
// followed.
bool Robot::choose_menu_item(const char* text) {
    display::IRect r = run([=] {
        user::TrackedMenu t = user::tracked_menu();
        user::Menu* menu = user::menu_from_handle(t.popup_menu);
        if (!menu) return display::IRect{};
        for (size_t i = 0; i < menu->items.size(); ++i)
            if (!(menu->items[i].flags & MF_SEPARATOR) && names(menu->items[i].text, text))
                return user::popup_item_on_screen(t.popup, int(i));
        return display::IRect{};
    });
    if (r.empty()) return false;
    POINT p = middle(r);
    click(p.x, p.y);
    return true;
}

// An owner is enough: the bar can be in use with a title highlighted and no popup open.
bool Robot::menu_open() {
    return run([] { return user::tracked_menu().owner != HWND(); });
}

HWND Robot::menu_popup_window() {
    return run([] { return user::tracked_menu().popup; });
}

// An item highlighted in the popup takes precedence over the bar title, which supplies the text
// only when no popup item is highlighted.
Robot::MenuHighlight Robot::menu_highlight() {
    return run([] {
        MenuHighlight h;
        user::TrackedMenu t = user::tracked_menu();
        if (!t.owner) return h;
        h.open = true;
        h.title = t.title;
        h.popup_open = t.popup != HWND();
        h.item = t.item;
        user::Menu* popup = user::menu_from_handle(t.popup_menu);
        // The sign is tested before the cast, as -1 would become a huge size_t.
        if (popup && t.item >= 0 && size_t(t.item) < popup->items.size()) {
            const user::MenuItem& item = popup->items[size_t(t.item)];
            h.text = shown(item.text);
            // An item that opens a further popup has no command of its own, so it reports 0 like a
            // separator.
            h.id = (item.flags & (MF_SEPARATOR | MF_POPUP)) ? 0 : item.id;
            return h;
        }
        // For the system menu (-1) or no title (-2) the text stays empty, since neither is an item
        // of the bar.
        if (user::Menu* bar = user::menu_from_handle(GetMenu(t.owner));
            bar && t.title >= 0 && size_t(t.title) < bar->items.size())
            h.text = shown(bar->items[size_t(t.title)].text);
        return h;
    });
}

// The bar's menu is searched first, then the system menu, so an id present in both is reported
// from the bar.
Robot::MenuItemView Robot::menu_item(HWND window, UINT id) {
    return run([=] {
        MenuItemView view;
        for (HMENU menu : {GetMenu(window), user::system_menu_of(window)}) {
            UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
            // This test must come before the flags are read: -1 has every bit set and would look
            // both grayed and checked.
            if (state == UINT(-1)) continue;
            char buffer[256];
            GetMenuString(menu, id, buffer, sizeof buffer, MF_BYCOMMAND);
            view.found = true;
            view.text = buffer;
            view.grayed = (state & (MF_GRAYED | MF_DISABLED)) != 0;
            view.checked = (state & MF_CHECKED) != 0;
            return view;
        }
        return view;
    });
}

}  // namespace robot
