// Menus in use: the modal loop that runs while the user is in a menu bar or a popup, by mouse
// or by keyboard. DefWindowProc starts it; the bar's painting and the robot look at its state.
#pragma once

#include <vector>

#include "user/window.h"

namespace user {

// A press on the menu bar (HTMENU) or the system box (HTSYSMENU) at a point of the screen.
void track_menu_with_mouse(HWND hwnd, int hit, int screenX, int screenY);
// SC_KEYMENU: 0 highlights the first bar item, ' ' opens the system menu, a letter opens the
// bar item it names.
void track_menu_with_keyboard(HWND hwnd, char key);
// Key messages DefWindowProc sees: Alt pressed and released alone, or F10, enter the menu bar;
// Alt+letter and Alt+Space open a menu. True when the message was a menu key.
bool menu_key(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The desktop moved a window a menu is open for (or told only now where it is): the popup
// goes along, still below its title.
void menu_owner_moved(HWND hwnd);

// The bar item shown highlighted in a window's menu bar, or -1.
int highlighted_bar_item(HWND hwnd);

// The robot's view of the menu in use.
struct TrackedMenu {
    HWND owner;        // 0 when no menu is in use
    int title = -2;    // highlighted bar item, -1 for the system menu, -2 for none
    HWND popup;        // the open popup's window, or 0
    HMENU popup_menu;  // the menu it shows
    int item = -1;     // highlighted item in the popup
};
TrackedMenu tracked_menu();

// The screen rectangles of a window's menu bar items, as hit-testing sees them.
std::vector<IRect> menu_bar_items_on_screen(HWND hwnd);
IRect system_box_on_screen(HWND hwnd);

}  // namespace user
