// Starting the user layer on a display, and the system-wide calls: the bell and the free
// share of the handle tables.
#include "system.h"

#include "gdi/gdi_internal.h"
#include "gdi/profile.h"
#include "kernel/system_figures.h"
#include "input.h"
#include "paint.h"
#include "user/menus/menu.h"
#include "window.h"

namespace user {

void initialize() {
    display::Display& d = display::current();
    gdi::set_screen_size(d.screen_width(), d.screen_height());
    gdi::set_screen_scale(d.scale());
    // The keyboard as the program starts is read when first needed: its answer is on its way.
    take_start_keyboard_state_later();
}

void repaint_all_windows() {
    for (HWND hwnd : top_level_windows())
        if (Window* w = window_from_handle(hwnd)) invalidate_all(w);
}

}  // namespace user

void MessageBeep(UINT) {
    if (display::installed()) display::current().beep();
}

UINT GetFreeSystemResources(UINT which) {
    if (const kernel::SystemFigures* figures = kernel::system_figures_for_tests()) return figures->free_resources;
    unsigned userFree = user::user_free_percent();
    unsigned gdiFree = gdi::free_percent();
    switch (which) {
    case GFSR_GDIRESOURCES: return UINT(gdiFree);
    case GFSR_USERRESOURCES: return UINT(userFree);
    default: return UINT(userFree < gdiFree ? userFree : gdiFree);
    }
}
