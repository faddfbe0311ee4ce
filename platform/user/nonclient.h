// The decoration the platform draws around a client area: frame, caption with the system menu
// box and the minimize and maximize boxes, the menu bar, and a child window's border.
#pragma once

#include "window.h"

namespace user {

// Window coordinates; empty rectangles for parts the window does not have.
struct NonClientLayout {
    IRect caption;
    IRect system_box;
    IRect minimize_box;
    IRect maximize_box;
    IRect menu_bar;
    IRect vscroll;
    int frame = 0;
};

NonClientLayout layout_nonclient(Window* w);
void paint_nonclient(Window* w);
int hit_test(Window* w, int screenX, int screenY);

// Whether the caption of a top-level window is drawn active.
void set_caption_active(Window* w, bool active);

}  // namespace user
