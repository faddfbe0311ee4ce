// Menus: the records behind HMENU, the menu bar of a top-level window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "display/geometry.h"

namespace user {

struct MenuItem {
    std::string text;  // Windows-1252; '&' marks a mnemonic, '\t' starts an accelerator text
    UINT id = 0;
    UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP, ...
    HMENU popup;
};

struct Menu {
    HMENU handle;
    bool is_popup = false;
    bool is_system = false;
    std::vector<MenuItem> items;
    HWND window;  // the window whose menu bar or system menu this is
};

Menu* menu_from_handle(HMENU menu);
void attach_menu(HMENU menu, HWND hwnd);
void detach_menu(HMENU menu, HWND hwnd);

// The rectangle of each item of a menu bar, in the coordinates of `bar` (the bar's area).
std::vector<display::IRect> menu_bar_layout(Menu* menu, HDC hdc, const display::IRect& bar);
// Draws a menu bar into `bar` of a window DC; `highlighted` is the item shown selected or -1.
void draw_menu_bar(Menu* menu, HDC hdc, const display::IRect& bar, int highlighted);

}  // namespace user
