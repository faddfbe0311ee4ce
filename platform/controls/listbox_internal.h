// The list box's state, shared by the list itself and its scroll bar.
#pragma once

#include <windows.h>

#include <algorithm>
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

// The rows of the list as painting, hit-testing and the item rectangles all see them.
struct Rows {
    int item_height;
    int client_width;
    int client_height;
    int top;  // the first item shown
    // An item's row in client coordinates (above or below the client area when not shown).
    RECT rect(int index) const {
        int y = (index - top) * item_height;
        return RECT{0, int16_t(y), int16_t(client_width), int16_t(y + item_height)};
    }
    // The item shown at client height y (not checked against the count); -1 above the list.
    int index_at(int y) const { return y < 0 ? -1 : top + y / item_height; }
    // Rows that fit whole in the client area (at least one), and rows it touches.
    int full() const { return std::max(1, client_height / item_height); }
    int touched() const { return std::max(1, (client_height + item_height - 1) / item_height); }
};
Rows rows_of(HWND hwnd, ListState* st);

int full_rows(HWND hwnd, ListState* st);
int max_top(HWND hwnd, ListState* st);
void set_top(HWND hwnd, ListState* st, int top);

// The scroll bar in the non-client vscroll area.
void paint_listbox_scrollbar(HWND hwnd, ListState* st);
void scrollbar_press(HWND hwnd, ListState* st, int screenX, int screenY);
void scrollbar_drag(HWND hwnd, ListState* st, int clientX, int clientY);
void scrollbar_release(HWND hwnd, ListState* st);

}  // namespace controls
