// The one action of a button ("click": pressed as by the mouse) and of a menu item ("click":
// chosen as from the open menu).
#include <cctype>
#include <cstring>
#include <string>

#include "objects.h"
#include "tasks.h"
#include "user/menus/menu.h"
#include "user/window.h"
#include "user/window_class.h"

namespace accessibility {

namespace {

Node* node(AtkAction* action) { return node_of(reinterpret_cast<AtkObject*>(action)); }

// Looks the item up afresh from the menu handle and index on each call, so a node that outlives
// its menu or points past the last item gets null instead of a stale pointer.
const user::MenuItem* menu_item(const Node& n) {
    user::Menu* menu = user::menu_from_handle(n.menu);
    if (!menu || n.index < 0 || size_t(n.index) >= menu->items.size()) return nullptr;
    return &menu->items[size_t(n.index)];
}

bool press_button(HWND button) {
    user::Window* w = user::window_from_handle(button);
    if (!w || !user::really_enabled(w) || !user::really_visible(w)) return false;
    // The callback gets the handle, not the window pointer, and looks the window up and tests it
    // again, since the button may be gone or disabled by then. The true returned below therefore
    // means accepted, not yet clicked.
    later(button, [](HWND h) {
        user::Window* b = user::window_from_handle(h);
        if (!b || !user::really_enabled(b)) return;
        int type = int(b->style & 0x0F);
        // The automatic kinds check themselves when clicked.
        if (type == BS_AUTOCHECKBOX) SendMessage(h, BM_SETCHECK, SendMessage(h, BM_GETCHECK, 0, 0) ? 0 : 1, 0);
        if (type == BS_AUTORADIOBUTTON) SendMessage(h, BM_SETCHECK, 1, 0);
        // The parent is told last, so a handler that reads the check state finds the new one.
        user::notify_parent(h, BN_CLICKED);
    });
    return true;
}

bool choose_menu_item(const Node& n) {
    const user::MenuItem* item = menu_item(n);
    if (!item || (item->flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP))) return false;
    user::Window* top = user::window_from_handle(n.hwnd);
    if (!top || !user::really_enabled(top)) return false;
    // The id is copied into the callback because the item pointer refers into the menu's own list,
    // which may change before it runs.
    later(n.hwnd, [id = item->id](HWND h) { SendMessage(h, WM_COMMAND, WPARAM(id), 0); });
    return true;
}

gboolean do_action(AtkAction* action, gint i) {
    Node* n = node(action);
    if (!n || i != 0) return FALSE;
    return n->kind == NodeKind::MenuItem ? choose_menu_item(*n) : press_button(n->hwnd);
}

gint get_n_actions(AtkAction* action) {
    Node* n = node(action);
    if (!n) return 0;
    if (n->kind != NodeKind::MenuItem) return 1;
    const user::MenuItem* item = menu_item(*n);
    // A greyed item still counts one action here, although choose_menu_item refuses to carry it
    // out.
    return item && !(item->flags & (MF_SEPARATOR | MF_POPUP)) ? 1 : 0;
}

const gchar* get_action_name(AtkAction* action, gint i) { return i == 0 && get_n_actions(action) ? "click" : nullptr; }

// A menu item's shortcut as ATK writes one: its mnemonic, the keys that reach it, and its
// accelerator ("Ctrl+Shift+S" after the tab is "<Control><Shift>s"); only the last is known here.
std::string accelerator_of(const std::string& text) {
    size_t tab = text.find('\t');
    if (tab == std::string::npos) return {};
    std::string keys = text.substr(tab + 1), out;
    static const std::pair<const char*, const char*> modifiers[] = {
        {"Ctrl+", "<Control>"}, {"Shift+", "<Shift>"}, {"Alt+", "<Alt>"}};
    // Passes repeat until one strips nothing, so modifiers may come in any order: "Shift+Ctrl+S"
    // loses "Shift+" in the first pass and "Ctrl+" in the second, giving "<Shift><Control>s".
    for (bool found = true; found;) {
        found = false;
        for (auto [written, atk] : modifiers)
            if (keys.rfind(written, 0) == 0) {
                out += atk;
                keys.erase(0, std::strlen(written));
                found = true;
            }
    }
    // Only a single character is lowered; a key name such as "F5" stays as written.
    if (keys.size() == 1) keys[0] = char(std::tolower(static_cast<unsigned char>(keys[0])));
    return out + keys;
}

const gchar* get_keybinding(AtkAction* action, gint i) {
    Node* n = node(action);
    if (!n || i != 0 || n->kind != NodeKind::MenuItem) return nullptr;
    const user::MenuItem* item = menu_item(*n);
    if (!item) return nullptr;
    std::string accelerator = accelerator_of(item->text);
    if (accelerator.empty()) return nullptr;
    // The two semicolons leave the mnemonic and key path fields empty. The string is kept in the
    // node because the caller gets a bare pointer, which must outlive this call; the next call
    // overwrites it.
    n->keybinding = ";;" + accelerator;
    return n->keybinding.c_str();
}

}  // namespace

void init_action_interface(gpointer iface, gpointer) {
    auto* i = static_cast<AtkActionIface*>(iface);
    i->do_action = do_action;
    i->get_n_actions = get_n_actions;
    i->get_name = get_action_name;
    i->get_keybinding = get_keybinding;
}

}  // namespace accessibility
