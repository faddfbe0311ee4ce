/*
 * Keeps one system menu per window in a map, built on first request and handed out again
 * afterwards. Changes that a program makes to its copy therefore last until forget_system_menu
 * destroys it, either directly or through GetSystemMenu with revert set. The next request then
 * builds a standard one.
 */
#include "system_menu.h"

#include <unordered_map>

#include "menu.h"

namespace user {

namespace {

std::unordered_map<HWND, HMENU>& system_menus() {
    static std::unordered_map<HWND, HMENU> menus;
    return menus;
}

HMENU make_system_menu(HWND hwnd) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    if (Menu* m = menu_from_handle(menu)) {
        m->is_system = true;
        m->window = hwnd;
    }
    return menu;
}

}  // namespace

HMENU system_menu_of(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    if (!w || w->is_child() || !(w->style & WS_SYSMENU)) return HMENU();
    auto& menus = system_menus();
    auto it = menus.find(hwnd);
    // The program may have destroyed the menu itself, so a stored handle counts only if it still
    // leads to a menu; otherwise a new one replaces it.
    if (it != menus.end() && menu_from_handle(it->second)) return it->second;
    HMENU menu = make_system_menu(hwnd);
    if (menu) menus[hwnd] = menu;
    return menu;
}

void update_system_menu_states(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    HMENU menu = system_menu_of(hwnd);
    if (!w || !menu) return;
    // EnableMenuItem finds items by command id here, so it works even if the program has reordered
    // them.
    EnableMenuItem(menu, SC_RESTORE, w->minimized ? MF_ENABLED : MF_GRAYED);
    bool canMinimize = (w->style & WS_MINIMIZEBOX) && !w->minimized;
    EnableMenuItem(menu, SC_MINIMIZE, canMinimize ? MF_ENABLED : MF_GRAYED);
}

void forget_system_menu(HWND hwnd) {
    auto& menus = system_menus();
    auto it = menus.find(hwnd);
    if (it == menus.end()) return;
    DestroyMenu(it->second);
    menus.erase(it);
}

}  // namespace user

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    if (revert) {
        // Back to the standard items: the copy the program changed goes.
        user::forget_system_menu(hwnd);
        return HMENU();
    }
    return user::system_menu_of(hwnd);
}
