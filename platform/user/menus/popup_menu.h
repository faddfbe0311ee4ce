// The window that shows an open popup menu: an undecorated surface above everything, drawn
// from the menu's items. Its geometry is computed once here and used both to paint and to
// find the item under the pointer.
#pragma once

#include <vector>

#include "menu.h"
#include "user/window.h"

namespace user {

// The geometry of a popup in its window's coordinates (the black frame included).
struct PopupLayout {
    std::vector<IRect> items;  // one per menu item; separators are thinner
    int width = 0;
    int height = 0;
    int text_left = 0;         // where item texts start (the check mark goes left of it)
    int accelerator_right = 0; // where the text after a tab ends, right-aligned
};

PopupLayout layout_popup(Menu* menu);

bool is_popup_menu_window(const Window* w);

// Creates (not shown) the window for `menu` with its top-left at (x, y) on the screen, moved
// as needed to stay on the screen; `avoidTop` is where the popup goes above instead when it
// does not fit below (the top of the bar item it drops from).
HWND create_popup_window(HWND owner, HMENU menu, int x, int y, int avoidTop);

HMENU popup_window_menu(HWND popup);
void set_popup_highlight(HWND popup, int item);
// The item under a point of the screen: -1 for none (or a point outside the popup).
int popup_item_at(HWND popup, int screenX, int screenY);
bool popup_contains(HWND popup, int screenX, int screenY);
// An item's rectangle on the screen, for the robot.
IRect popup_item_on_screen(HWND popup, int item);

}  // namespace user
