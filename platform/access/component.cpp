// Where a thing is on the screen (AtkComponent), in the display's pixels: a screen reader's
// review and magnifier follow it.
#include "display/display.h"
#include "objects.h"
#include "user/menus/menu_tracking.h"
#include "user/menus/popup_menu.h"
#include "user/window.h"
#include "user/window_class.h"

namespace accessibility {

namespace {

// The screen rectangle of a node in logical pixels; empty where it has none of its own.
display::IRect screen_rect(Node& n) {
    user::Window* w = user::window_from_handle(n.hwnd);
    if (!w) return {};
    if (n.kind == NodeKind::Window) {
        if (!w->is_child()) return w->rect;
        user::Window* top = user::top_level_of(w);
        display::IRect r = user::window_rect_in_top(w);
        return {r.left + top->rect.left, r.top + top->rect.top, r.right + top->rect.left, r.bottom + top->rect.top};
    }
    if (n.kind == NodeKind::MenuItem) {
        // A bar item where the bar shows it; a popup's item while its popup is open.
        if (w->menu == n.menu) {
            std::vector<display::IRect> items = user::menu_bar_items_on_screen(n.hwnd);
            return size_t(n.index) < items.size() ? items[size_t(n.index)] : display::IRect{};
        }
        user::TrackedMenu t = user::tracked_menu();
        if (t.owner == n.hwnd && t.popup && t.popup_menu == n.menu) return user::popup_item_on_screen(t.popup, n.index);
        return {};
    }
    if (n.kind == NodeKind::ListItem) {
        RECT item{};
        if (w->window_class->procedure(n.hwnd, LB_GETITEMRECT, WPARAM(n.index), PTR_LPARAM(&item)) == LB_ERR) return {};
        int x = 0, y = 0;
        user::client_origin_on_screen(w, x, y);
        return {item.left + x, item.top + y, item.right + x, item.bottom + y};
    }
    return {};
}

void get_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) {
    *x = *y = *width = *height = 0;
    Node* n = node_of(reinterpret_cast<AtkObject*>(component));
    if (!n || n->kind == NodeKind::Application) return;
    display::IRect r = screen_rect(*n);
    if (coords == ATK_XY_WINDOW) {
        user::Window* w = user::window_from_handle(n->hwnd);
        if (user::Window* top = w ? user::top_level_of(w) : nullptr) {
            r.left -= top->rect.left, r.right -= top->rect.left;
            r.top -= top->rect.top, r.bottom -= top->rect.top;
        }
    }
    display::Scale scale = display::installed() ? display::current().scale() : display::Scale{};
    display::IRect d = scale.device(r);
    *x = d.left;
    *y = d.top;
    *width = d.right - d.left;
    *height = d.bottom - d.top;
}

}  // namespace

void init_component_interface(gpointer iface, gpointer) {
    static_cast<AtkComponentIface*>(iface)->get_extents = get_extents;
}

}  // namespace accessibility
