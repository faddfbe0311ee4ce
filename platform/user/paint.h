// Update regions, device contexts of windows, and presenting what changed on the display.
#pragma once

#include "window.h"

namespace user {

// Adds `rect` (client coordinates; null for the whole client area) to the update region,
// and to the children's when the window does not clip them.
void invalidate(Window* w, const IRect* rect, bool erase);
void invalidate_all(Window* w);  // client area and decoration, children included

// The part of the window's client area (or whole window) that drawing may touch, in the
// coordinates of its top-level window's pixels.
Region visible_client_region(Window* w);
Region visible_window_region(Window* w);

// The next window that needs WM_NCPAINT or WM_PAINT, or null.
Window* next_window_to_paint(HWND filter);

// Marks pixels of a top-level window as changed, to be presented.
void mark_changed(Window* top, const IRect& rect);
// Shows every change on the display.
void present_all();
void present(Window* top);

}  // namespace user
