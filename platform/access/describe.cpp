// What each node shows a screen reader: its name, role, states, parent and children, all read
// from the windows, menus and lists as they are now.
#include <algorithm>
#include <cstdlib>

#include "node.h"
#include "user/access_hooks.h"
#include "user/dialogs/dialog.h"
#include "user/dialogs/message_box.h"
#include "user/focus.h"
#include "user/menus/menu.h"
#include "user/menus/menu_tracking.h"
#include "user/menus/popup_menu.h"
#include "user/window.h"
#include "user/window_class.h"

namespace accessibility {

namespace {

// The type is a number in the style's low four bits, not a set of flags, so it must be compared as
// a whole: BS_AUTOCHECKBOX (3) holds the bits of both BS_DEFPUSHBUTTON (1) and BS_CHECKBOX (2).
int button_type(const user::Window* w) { return int(w->style & 0x0F); }

// A label's text as it reads: "&&" is an ampersand, a single "&" marks the mnemonic, and a
// menu item's accelerator after the tab is not part of its name.
std::string spoken(const std::string& text) {
    // "Save &As\tF12" gives "Save As" and "R&&D" gives "R&D". The extra step of i takes both
    // halves of "&&" at once; otherwise the second "&" would be read as a new mark. A lone "&" at
    // the very end is dropped.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\t') break;
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// An item of a list box as the control has it (read past any subclass of the program's).
std::string list_item(user::Window* list, int index) {
    WINDOWPROC proc = list->window_class->procedure;
    // Only the low 16 bits of the reply count, read as signed: LB_ERR comes out as -1 however wide
    // the reply is, and an index the list does not have gives an empty string.
    int length = int(int16_t(proc(list->handle, LB_GETTEXTLEN, WPARAM(index), 0)));
    if (length < 0) return {};
    // LB_GETTEXT also writes a closing zero, so the buffer has one byte more than the length. The
    // resize afterwards takes it off again, or comparing and joining these strings would carry a
    // stray zero along.
    std::string text(size_t(length) + 1, '\0');
    proc(list->handle, LB_GETTEXT, WPARAM(index), PTR_LPARAM(text.data()));
    text.resize(size_t(length));
    return text;
}

std::vector<std::string> list_items(user::Window* list) {
    std::vector<std::string> items;
    // An error reply of LB_ERR is -1, so the loop does not run and the list reads as empty.
    int n = int(list->window_class->procedure(list->handle, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) items.push_back(list_item(list, i));
    return items;
}

// window_name uses this twice: to choose the fields that are named by a label, and to step over
// such fields on the way back to it.
bool takes_label(const user::Window* w) { return class_is(w, "edit") || class_is(w, "listbox"); }

bool text_static(const user::Window* w) {
    // The types up to SS_RIGHT are SS_LEFT, SS_CENTER and SS_RIGHT (0 to 2). SS_ICON is 3, so
    // icons, frames and filled boxes fall outside unless they are one of the two later text types.
    int type = int(w->style & 0x0F);
    return type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

std::string window_name(user::Window* w) {
    // A name recorded for the handle wins over anything worked out from labels or the window's own
    // text.
    if (const std::string* given = user::accessible_name(w->handle)) return *given;
    if (takes_label(w)) {
        // A field takes its name from the label before it, as a dialog lays them out: past the
        // other fields the same label heads (a file list under its name field), and past the
        // statics that show data rather than name it (a folder's path, without mnemonics).
        user::Window* parent = user::window_from_handle(w->parent);
        if (!parent) return {};
        auto& siblings = parent->children;
        auto at = std::find(siblings.begin(), siblings.end(), w->handle);
        // With the siblings "&File:", an edit, a path static with SS_NOPREFIX and a list box, the
        // list box steps over the path and the edit and is named "File:". A control of another
        // class, such as a button, ends the search, so a label beyond it is not borrowed.
        while (at != siblings.begin()) {
            user::Window* before = user::window_from_handle(*--at);
            if (!before) break;
            if (takes_label(before)) continue;
            if (!class_is(before, "static") || !text_static(before)) break;
            if (!(before->style & SS_NOPREFIX)) return spoken(before->text);
        }
        return {};
    }
    // An icon's text names its resource, not what it shows.
    if (class_is(w, "static") && !text_static(w)) return {};
    // A static without mnemonics shows its text as it is.
    if (class_is(w, "static") && (w->style & SS_NOPREFIX)) return w->text;
    return spoken(w->text);
}

AtkRole window_role(user::Window* w) {
    if (!w->is_child()) {
        // The message box is asked about first, so a window known both as a message box and as a
        // dialog is told as an alert.
        if (user::message_box_of(w->handle)) return ATK_ROLE_ALERT;
        if (user::dialog_of(w->handle)) return ATK_ROLE_DIALOG;
        return ATK_ROLE_FRAME;
    }
    if (class_is(w, "edit")) return w->style & ES_PASSWORD ? ATK_ROLE_PASSWORD_TEXT : ATK_ROLE_TEXT;
    if (class_is(w, "listbox")) return ATK_ROLE_LIST;
    if (class_is(w, "static")) {
        if (text_static(w)) return ATK_ROLE_LABEL;
        return (w->style & 0x0F) == SS_ICON ? ATK_ROLE_ICON : ATK_ROLE_FILLER;
    }
    if (class_is(w, "button")) {
        switch (button_type(w)) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return ATK_ROLE_CHECK_BOX;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return ATK_ROLE_RADIO_BUTTON;
        case BS_GROUPBOX: return ATK_ROLE_PANEL;
        default: return ATK_ROLE_PUSH_BUTTON;
        }
    }
    // Bars of the program's own classes, by the names such classes go by.
    if (class_is(w, "Toolbar")) return ATK_ROLE_TOOL_BAR;
    if (class_is(w, "Statbar") || class_is(w, "StatusBar")) return ATK_ROLE_STATUSBAR;
    // A child of a class not recognised above is a plain container, and its own children are still
    // reached through children_of.
    return ATK_ROLE_PANEL;
}

bool takes_focus(user::Window* w) {
    if (!w->is_child()) return true;
    if (class_is(w, "edit") || class_is(w, "listbox")) return true;
    // A group box has the button class but only frames other controls, so it is left out here,
    // just as window_role makes it a panel.
    return class_is(w, "button") && button_type(w) != BS_GROUPBOX;
}

void add(AtkStateSet* set, AtkStateType state) { lib().state_set_add_state(set, state); }

void window_states(user::Window* w, AtkStateSet* set) {
    if (user::really_enabled(w)) add(set, ATK_STATE_ENABLED), add(set, ATK_STATE_SENSITIVE);
    // VISIBLE follows the window's own flag, while SHOWING asks whether it can really be seen.
    // Events::shown sends the same two states from the same two sources; change them together, or
    // what is signalled and what is read here will disagree.
    if (w->visible) add(set, ATK_STATE_VISIBLE);
    if (user::really_visible(w)) add(set, ATK_STATE_SHOWING);
    if (takes_focus(w)) add(set, ATK_STATE_FOCUSABLE);
    if (user::focus_window() == w->handle) add(set, ATK_STATE_FOCUSED);
    if (!w->is_child()) {
        if (user::active_window() == w->handle) add(set, ATK_STATE_ACTIVE);
        user::Window* owner = user::window_from_handle(w->owner);
        // No flag for modality is read: it is inferred from a dialog whose owner is disabled,
        // since a modal dialog disables its owner while it runs.
        if (owner && !owner->enabled() && user::dialog_of(w->handle)) add(set, ATK_STATE_MODAL);
        if (w->style & WS_THICKFRAME) add(set, ATK_STATE_RESIZABLE);
        if (w->minimized) add(set, ATK_STATE_ICONIFIED);
        return;
    }
    if (class_is(w, "edit")) {
        if (!(w->style & ES_READONLY)) add(set, ATK_STATE_EDITABLE);
        add(set, ATK_STATE_SINGLE_LINE);
    }
    if (class_is(w, "button")) {
        int type = button_type(w);
        if (type == BS_DEFPUSHBUTTON) add(set, ATK_STATE_DEFAULT);
        // The range from BS_CHECKBOX (2) to BS_AUTORADIOBUTTON (9) also takes in BS_GROUPBOX (7),
        // hence the exception. Only a reply of 1 is checked; the third state of a 3-state box
        // replies 2 and is not told as checked.
        if (type >= BS_CHECKBOX && type <= BS_AUTORADIOBUTTON && type != BS_GROUPBOX &&
            w->window_class->procedure(w->handle, BM_GETCHECK, 0, 0) == 1)
            add(set, ATK_STATE_CHECKED);
    }
}

user::MenuItem* menu_item(Node& n) {
    user::Menu* menu = user::menu_from_handle(n.menu);
    // A node keeps only a menu handle and a position, and either can outlive the item. Callers
    // must expect null. The pointer returned leads into the menu's own vector, so it must not be
    // kept across a change to that menu.
    if (!menu || n.index < 0 || size_t(n.index) >= menu->items.size()) return nullptr;
    return &menu->items[size_t(n.index)];
}

// The menu item that the open menu highlights: in the bar, or in the open popup.
bool highlighted(Node& n) {
    user::TrackedMenu t = user::tracked_menu();
    // With no menu open the owner is empty, and nothing is highlighted.
    if (!t.owner || t.owner != n.hwnd) return false;
    user::Window* top = user::window_from_handle(n.hwnd);
    if (t.popup_menu && t.popup_menu == n.menu) return t.item == n.index;
    // A bar title counts only while no item of its popup is chosen (item below 0). With File open
    // and nothing chosen, File is highlighted; once item 2 is chosen, the line above gives the
    // highlight to that item alone, so two nodes are never focused at once.
    return top && top->menu == n.menu && t.title == n.index && t.item < 0;
}

bool menu_shown(Node& n) {
    user::Window* top = user::window_from_handle(n.hwnd);
    if (!top || !user::really_visible(top)) return false;
    // The bar's items show whenever the window does; those of a popup only while that popup is the
    // one being tracked.
    if (top->menu == n.menu) return true;
    user::TrackedMenu t = user::tracked_menu();
    return t.owner == n.hwnd && t.popup_menu == n.menu;
}

void menu_item_states(Node& n, AtkStateSet* set) {
    user::MenuItem* item = menu_item(n);
    // The item is gone from its menu, though the screen reader may still hold its object: DEFUNCT
    // tells it to let go.
    if (!item) {
        add(set, ATK_STATE_DEFUNCT);
        return;
    }
    if (!(item->flags & (MF_GRAYED | MF_DISABLED))) add(set, ATK_STATE_ENABLED), add(set, ATK_STATE_SENSITIVE);
    // A separator can be neither chosen nor highlighted, so it gets none of the states below.
    if (item->flags & MF_SEPARATOR) return;
    add(set, ATK_STATE_VISIBLE);
    add(set, ATK_STATE_SELECTABLE);
    add(set, ATK_STATE_FOCUSABLE);
    if (menu_shown(n)) add(set, ATK_STATE_SHOWING);
    if (item->flags & MF_CHECKED) add(set, ATK_STATE_CHECKED);
    if (highlighted(n)) add(set, ATK_STATE_SELECTED), add(set, ATK_STATE_FOCUSED);
}

int list_selection(user::Window* list) {
    // Read as a signed 16-bit number so that LB_ERR becomes -1, the value that Events keeps in
    // told_selection for no selection.
    return int(int16_t(list->window_class->procedure(list->handle, LB_GETCURSEL, 0, 0)));
}

std::vector<Node*> menu_children(HWND top, HMENU handle) {
    std::vector<Node*> nodes;
    // A handle with no menu behind it gives no children. Each node is found by window, menu and
    // position, so the order here is the menu's own.
    if (user::Menu* menu = user::menu_from_handle(handle))
        for (size_t i = 0; i < menu->items.size(); ++i) nodes.push_back(menu_item_node(top, handle, int(i)));
    return nodes;
}

}  // namespace

bool class_is(const user::Window* w, const char* name) {
    // The comparison ignores case, so "edit" also matches a class registered as "EDIT". A window
    // without a class matches no name.
    return w->window_class && lstrcmpi(w->window_class->name.c_str(), name) == 0;
}

std::string shown_text(const user::Window* w) {
    // One asterisk stands for each byte, so the offsets from edit_selection still fit while the
    // password itself is not given out. Replacing one password with another of the same length
    // therefore looks like no change to Events::text_changed.
    return w->style & ES_PASSWORD ? std::string(w->text.size(), '*') : w->text;
}

std::pair<int, int> edit_selection(const user::Window* w) {
    // The reply packs the start in the low word and the end in the high word: 0x00050002 is a
    // selection from 2 to 5. Equal halves mean a bare caret.
    LRESULT sel = w->window_class->procedure(w->handle, EM_GETSEL, 0, 0);
    return {LOWORD(sel), HIWORD(sel)};
}

std::vector<std::string> items_of_list(HWND list) {
    user::Window* w = user::window_from_handle(list);
    return w ? list_items(w) : std::vector<std::string>{};
}

std::string item_of_list(HWND list, int index) {
    user::Window* w = user::window_from_handle(list);
    return w ? list_item(w, index) : std::string();
}

int selection_of_list(HWND list) {
    user::Window* w = user::window_from_handle(list);
    // A window that is gone gives the same -1 as a list with nothing selected.
    return w ? list_selection(w) : -1;
}

std::string name_of(Node& n) {
    switch (n.kind) {
    case NodeKind::Application: {
        const char* program = program_invocation_short_name;
        return program ? program : "";
    }
    case NodeKind::Window: {
        user::Window* w = user::window_from_handle(n.hwnd);
        if (!w) return {};
        // Blanks that pad a pane are not part of what it says.
        std::string name = window_name(w);
        // For a name that is empty or all blanks, find_last_not_of returns npos, and adding 1
        // wraps it to 0, so the whole string is erased. "Ready  " has its last letter at 4 and is
        // cut from 5 on.
        name.erase(name.find_last_not_of(" \t") + 1);
        return utf8(name);
    }
    case NodeKind::MenuBar: return {};
    case NodeKind::MenuItem: {
        user::MenuItem* item = menu_item(n);
        return item ? utf8(spoken(item->text)) : std::string();
    }
    case NodeKind::ListItem: return utf8(item_of_list(n.hwnd, n.index));
    }
    return {};
}

AtkRole role_of(Node& n) {
    switch (n.kind) {
    case NodeKind::Application: return ATK_ROLE_APPLICATION;
    case NodeKind::Window: {
        user::Window* w = user::window_from_handle(n.hwnd);
        return w ? window_role(w) : ATK_ROLE_INVALID;
    }
    case NodeKind::MenuBar: return ATK_ROLE_MENU_BAR;
    case NodeKind::MenuItem: {
        user::MenuItem* item = menu_item(n);
        if (!item) return ATK_ROLE_INVALID;
        // Tested before MF_POPUP, so an item with both flags is a separator.
        if (item->flags & MF_SEPARATOR) return ATK_ROLE_SEPARATOR;
        return item->flags & MF_POPUP ? ATK_ROLE_MENU : ATK_ROLE_MENU_ITEM;
    }
    case NodeKind::ListItem: return ATK_ROLE_LIST_ITEM;
    }
    return ATK_ROLE_INVALID;
}

void add_states(Node& n, AtkStateSet* set) {
    switch (n.kind) {
    case NodeKind::Application: return;
    case NodeKind::Window:
        if (user::Window* w = user::window_from_handle(n.hwnd)) window_states(w, set);
        else add(set, ATK_STATE_DEFUNCT);
        return;
    case NodeKind::MenuBar:
        if (user::Window* w = user::window_from_handle(n.hwnd)) {
            add(set, ATK_STATE_ENABLED);
            add(set, ATK_STATE_SENSITIVE);
            add(set, ATK_STATE_VISIBLE);
            if (user::really_visible(w)) add(set, ATK_STATE_SHOWING);
        }
        return;
    case NodeKind::MenuItem: menu_item_states(n, set); return;
    case NodeKind::ListItem: {
        user::Window* list = user::window_from_handle(n.hwnd);
        if (!list) return;
        add(set, ATK_STATE_SELECTABLE);
        add(set, ATK_STATE_VISIBLE);
        if (user::really_enabled(list)) add(set, ATK_STATE_ENABLED), add(set, ATK_STATE_SENSITIVE);
        if (user::really_visible(list)) add(set, ATK_STATE_SHOWING);
        // The selected item is focused only while its list has the keyboard. Events::list_changed
        // uses the same condition before naming it the active descendant.
        if (list_selection(list) == n.index) {
            add(set, ATK_STATE_SELECTED);
            if (user::focus_window() == n.hwnd) add(set, ATK_STATE_FOCUSED);
        }
        return;
    }
    }
}

Node* parent_of(Node& n) {
    switch (n.kind) {
    case NodeKind::Application: return nullptr;
    case NodeKind::Window: {
        user::Window* w = user::window_from_handle(n.hwnd);
        if (!w) return nullptr;
        return w->is_child() ? window_node(w->parent) : application_node();
    }
    case NodeKind::MenuBar: return window_node(n.hwnd);
    case NodeKind::MenuItem: {
        user::Window* top = user::window_from_handle(n.hwnd);
        if (!top) return nullptr;
        if (top->menu == n.menu) return menu_bar_node(n.hwnd);
        // A popup's parent is the item that opens it.
        std::vector<HMENU> pending{top->menu};
        // Searches the bar and every popup below it, with a stack in place of recursion. If item 0
        // of the bar opens the node's menu, that item is returned. Menus already seen are not
        // recorded, so the search relies on popups never containing each other in a circle. A menu
        // that the bar does not lead to has no parent.
        while (!pending.empty()) {
            HMENU m = pending.back();
            pending.pop_back();
            user::Menu* menu = user::menu_from_handle(m);
            if (!menu) continue;
            for (size_t i = 0; i < menu->items.size(); ++i) {
                const user::MenuItem& item = menu->items[i];
                if (!(item.flags & MF_POPUP)) continue;
                if (item.popup == n.menu) return menu_item_node(n.hwnd, m, int(i));
                pending.push_back(item.popup);
            }
        }
        return nullptr;
    }
    case NodeKind::ListItem: return window_node(n.hwnd);
    }
    return nullptr;
}

std::vector<Node*> children_of(Node& n) {
    std::vector<Node*> nodes;
    switch (n.kind) {
    case NodeKind::Application:
        for (HWND h : user::top_level_windows()) {
            user::Window* w = user::window_from_handle(h);
            // An open popup's window is skipped because its items already appear under the menu
            // item that opens it.
            if (w && !user::is_popup_menu_window(w)) nodes.push_back(window_node(h));
        }
        break;
    case NodeKind::Window: {
        user::Window* w = user::window_from_handle(n.hwnd);
        if (!w) break;
        // The menu bar comes first, so in a window with a menu the first child window is at
        // position 1. Events sends positions taken from this order, so it must stay the same from
        // call to call.
        if (!w->is_child() && w->menu) nodes.push_back(menu_bar_node(n.hwnd));
        if (class_is(w, "listbox")) {
            int count = int(w->window_class->procedure(n.hwnd, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) nodes.push_back(list_item_node(n.hwnd, i));
            // A list box shows its items in place of any child windows.
            break;
        }
        for (HWND child : w->children) nodes.push_back(window_node(child));
        break;
    }
    case NodeKind::MenuBar:
        if (user::Window* w = user::window_from_handle(n.hwnd)) nodes = menu_children(n.hwnd, w->menu);
        break;
    case NodeKind::MenuItem:
        // A popup's items are children of the item that opens it whether the popup is open or not;
        // menu_shown tells the difference.
        if (user::MenuItem* item = menu_item(n); item && (item->flags & MF_POPUP))
            nodes = menu_children(n.hwnd, item->popup);
        break;
    case NodeKind::ListItem: break;
    }
    // Nulls go before anyone counts, so callers may use each node directly and the positions match
    // what the screen reader sees.
    std::erase(nodes, nullptr);
    return nodes;
}

}  // namespace accessibility
