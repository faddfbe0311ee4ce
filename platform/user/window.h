// Window records: what the user layer knows of every window, and the table that names them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/geometry.h"
#include "display/pixmap.h"

namespace user {

using display::IRect;
using display::Region;

struct WindowClass;

// What a control or a dialog keeps with its window; destroyed with the window record.
struct WindowExtension {
    virtual ~WindowExtension() = default;
};

struct Window {
    HWND handle;
    WindowClass* window_class = nullptr;
    WINDOWPROC procedure = nullptr;
    HINSTANCE instance;
    std::string text;
    DWORD style = 0;
    DWORD ex_style = 0;
    WORD id = 0;          // control id of a child window
    HWND parent;          // children only
    HWND owner;           // top-level windows owned by another (dialogs, message boxes)
    HMENU menu;           // menu bar of a top-level window
    std::vector<HWND> children;  // bottom to top

    IRect rect;    // window rectangle: screen coordinates for top-level windows, else the
                   // parent's client coordinates
    IRect client;  // client area in window coordinates (relative to rect's top-left)

    bool visible = false;
    bool minimized = false;
    bool destroyed = false;
    int calls = 0;  // procedure calls on the stack; the record outlives destruction until 0

    Region update;           // client coordinates
    bool erase_pending = false;
    bool nonclient_dirty = true;
    bool caption_active = false;

    std::vector<BYTE> extra;  // window extra bytes
    std::unique_ptr<WindowExtension> extension;

    // Top-level windows only: the surface on the display and the pixels of the whole window.
    display::SurfaceId surface = 0;
    display::Pixmap pixels;
    Region presented_dirty;  // window coordinates, not yet shown on the display
    HWND last_focus;         // the child that had the focus when this window lost activation

    bool is_child() const { return (style & WS_CHILD) != 0; }
    bool enabled() const { return (style & WS_DISABLED) == 0; }
};

Window* window_from_handle(HWND hwnd);  // null for 0, invalid and destroyed handles
Window* top_level_of(Window* w);
// Window rectangle and client area of `w` in the coordinates of its top-level window's pixels.
IRect window_rect_in_top(Window* w);
IRect client_rect_in_top(Window* w);
// Screen position of the client area's origin.
void client_origin_on_screen(Window* w, int& x, int& y);
// True when the window and all its ancestors are visible (and the top level not minimized).
bool really_visible(Window* w);
// True when the window and all its ancestors are enabled.
bool really_enabled(Window* w);
std::vector<HWND> top_level_windows();  // bottom to top

// Sends a message straight to a window's procedure (SendMessage without the checks).
LRESULT call_procedure(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
// True while some window handles WM_PAINT, WM_NCPAINT or WM_ERASEBKGND.
bool inside_paint_message();

// Sends the parent of a control WM_COMMAND with the control's id, handle and `code`.
void notify_parent(HWND control, WORD code);

// Recomputes the client area from the style and the window size.
void compute_client_area(Window* w);

// Asks a top-level window for its tracking sizes (WM_GETMINMAXINFO).
MINMAXINFO query_min_max(Window* w);

// Moves and sizes a window (rect in the coordinates of Window::rect), sending WM_MOVE and
// WM_SIZE; `toDisplay` is false when the display itself reported the change.
void move_window(Window* w, const IRect& rect, bool repaint, bool toDisplay);

// Tells the display the smallest size a sizable top-level window accepts.
void update_min_size(Window* w);

// The top-level window shown on a display surface.
Window* window_for_surface(display::SurfaceId surface);
void create_surface_for(Window* w, const MINMAXINFO& info);
void destroy_surface_for(Window* w);

// The deepest visible child of `top` under a point of its window rectangle, or `top` itself.
Window* deepest_child_at(Window* top, int x, int y);

// Frees the records of destroyed windows once no call into them is running.
void release_dead_windows();

unsigned user_free_percent();

}  // namespace user
