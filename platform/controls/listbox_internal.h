// The list box's state, shared by the list itself and its scroll bar.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "user/window.h"

namespace controls {

constexpr int listbox_capacity = 32767;

struct ListState : user::WindowExtension {
    std::vector<std::string> items;
    int sel = -1;    // the selected item, -1 for none
    int caret = 0;   // the item with the focus rectangle
    int top = 0;     // the first item shown
    int item_height = 0;
    HFONT font;
    bool focused = false;
    bool tracking = false;  // the mouse pressed on the items, captured
    bool redraw = true;
    int wheel_rest = 0;     // wheel delta short of a line

    enum class Drag { None, LineUp, LineDown, PageUp, PageDown, Thumb };
    Drag drag = Drag::None;
    int thumb_grab = 0;     // where in the thumb it was taken, pixels from its top
};

int full_rows(HWND hwnd, ListState* st);
int max_top(HWND hwnd, ListState* st);
void set_top(HWND hwnd, ListState* st, int top);

// The scroll bar in the non-client vscroll area.
void paint_listbox_scrollbar(HWND hwnd, ListState* st);
void scrollbar_press(HWND hwnd, ListState* st, int screenX, int screenY);
void scrollbar_drag(HWND hwnd, ListState* st, int clientX, int clientY);
void scrollbar_release(HWND hwnd, ListState* st);

}  // namespace controls
