/*
 * Turns changes in windows, focus, text, lists and menus into ATK signals on the nodes that stand
 * for them. For edits and list boxes the node keeps what was last told; take_baseline fills it in,
 * and text_changed and list_changed compare it with the control, signal the difference and store
 * the new state. The focused object and the active window are remembered across calls, so that the
 * old one is told it has lost its state before the new one gains it. A top-level window's
 * announced flag makes its "create" go out once and lets "destroy" follow only for a window
 * already made known. destroying must run while the window can still be looked up, since it needs
 * the window's parent and its place there.
 */
#include "events.h"

#include <algorithm>
#include <tuple>

#include "node.h"
#include "user/focus.h"
#include "user/menus/menu.h"
#include "user/menus/popup_menu.h"
#include "user/window.h"
#include "user/window_class.h"

namespace accessibility {

namespace {

void emit(AtkObject* object, const char* signal) { lib().signal_emit_by_name(object, signal); }

void state(AtkObject* object, AtkStateType type, bool on) { lib().notify_state_change(object, type, on); }

// The place is counted in children_of's order, the one the screen reader sees when it asks for
// children. -1 means the child is not there, and callers must not send it on as a position.
int index_among(Node* parent, Node* child) {
    std::vector<Node*> siblings = children_of(*parent);
    auto it = std::find(siblings.begin(), siblings.end(), child);
    return it == siblings.end() ? -1 : int(it - siblings.begin());
}

// The node of a top-level window's parent (the program) or of a child's, when made already.
Node* existing_parent(user::Window* w) {
    // Null when nothing has asked for a child's parent yet. Its children are then unknown to the
    // screen reader, so there is no list to correct.
    return w->is_child() ? existing_window_node(w->parent) : application_node();
}

// An open popup menu's window is no window to a screen reader: its items are the menu's.
user::Window* window_of(HWND hwnd) {
    user::Window* w = user::window_from_handle(hwnd);
    return w && !user::is_popup_menu_window(w) ? w : nullptr;
}

}  // namespace

void take_baseline(Node& n) {
    user::Window* w = user::window_from_handle(n.hwnd);
    if (!w) return;
    if (class_is(w, "edit")) {
        n.told_text = shown_text(w);
        // told_selection takes the start and told_caret the end. For a list box told_selection is
        // instead the index of the selected item, and told_caret is not used.
        std::tie(n.told_selection, n.told_caret) = edit_selection(w);
    } else if (class_is(w, "listbox")) {
        n.told_items = items_of_list(n.hwnd);
        n.told_selection = selection_of_list(n.hwnd);
    }
}

void Events::take_in_existing_windows() {
    // These windows are marked as announced without a "create", so a later activation does not
    // present them as new.
    for (HWND h : user::top_level_windows())
        if (user::Window* w = user::window_from_handle(h); w && w->visible) window_node(h)->announced = true;
    active_ = user::active_window();
    if (Node* n = window_node(user::focus_window())) focus(n->object);
}

void Events::created(HWND hwnd) {
    user::Window* w = window_of(hwnd);
    Node* parent = w ? existing_parent(w) : nullptr;
    if (!parent) return;
    Node* n = window_node(hwnd);
    int index = index_among(parent, n);
    // The signal takes its arguments untyped, so the casts matter: the position must be passed as
    // a guint and the child as an object pointer.
    if (index >= 0) lib().signal_emit_by_name(parent->object, "children-changed::add", guint(index), n->object);
}

void Events::destroying(HWND hwnd) {
    Node* n = existing_window_node(hwnd);
    user::Window* w = user::window_from_handle(hwnd);
    if (!n || !w) return;
    if (!w->is_child() && n->announced) emit(n->object, "destroy");
    if (Node* parent = existing_parent(w)) {
        // The place is looked up while the window is still among its parent's children;
        // forget_window comes last, and n is not used after it.
        int index = index_among(parent, n);
        if (index >= 0) lib().signal_emit_by_name(parent->object, "children-changed::remove", guint(index), n->object);
    }
    // Otherwise a later window given the same handle would be taken for the active one, and
    // activated would ignore it.
    if (active_ == hwnd) active_ = HWND();
    forget_window(hwnd);
}

void Events::focus(AtkObject* object) {
    if (object == focused_) return;
    if (focused_) {
        // The reference keeps the old object alive even when its node has been forgotten. Such an
        // object gets no signal, but the reference is given back either way.
        if (node_of(focused_)) state(focused_, ATK_STATE_FOCUSED, false);
        lib().object_unref(focused_);
    }
    focused_ = object ? static_cast<AtkObject*>(lib().object_ref(object)) : nullptr;
    if (!object) return;
    state(object, ATK_STATE_FOCUSED, true);
}

void Events::focused(HWND hwnd) {
    if (Node* n = window_node(hwnd)) focus(n->object);
}

void Events::activated(HWND top) {
    // Activating the same window again, or a popup menu's window, changes nothing here.
    if (top == active_ || !window_of(top)) return;
    if (Node* before = existing_window_node(active_); before && before->announced) {
        state(before->object, ATK_STATE_ACTIVE, false);
        emit(before->object, "deactivate");
    }
    active_ = top;
    Node* n = window_node(top);
    if (!n) return;
    // Sends "create" first if the window is visible and was never announced, so the screen reader
    // knows the window before it hears that it is active.
    if (!n->announced) shown(top);
    state(n->object, ATK_STATE_ACTIVE, true);
    emit(n->object, "activate");
}

void Events::renamed(HWND hwnd) {
    Node* n = existing_window_node(hwnd);
    if (!n) return;
    std::string now = name_of(*n);
    // Setting the same text again is not told. The new name is stored before the signal, so
    // n->name is already current when a listener runs.
    if (now == n->name) return;
    n->name = now;
    lib().object_notify(reinterpret_cast<GObject*>(n->object), "accessible-name");
}

void Events::shown(HWND hwnd) {
    user::Window* w = window_of(hwnd);
    if (!w) return;
    // A top-level window gets a node here if it has none; a child is told of only if something has
    // already asked for it.
    Node* n = w->is_child() ? existing_window_node(hwnd) : window_node(hwnd);
    if (!n) return;
    // Hiding does not clear the flag, so a window that is hidden and shown again sends only the
    // two state changes below.
    if (!w->is_child() && w->visible && !n->announced) {
        n->announced = true;
        emit(n->object, "create");
    }
    state(n->object, ATK_STATE_VISIBLE, w->visible);
    state(n->object, ATK_STATE_SHOWING, user::really_visible(w));
}

void Events::changed(HWND hwnd) {
    Node* n = existing_window_node(hwnd);
    user::Window* w = user::window_from_handle(hwnd);
    if (!n || !w) return;
    if (class_is(w, "edit")) text_changed(*n);
    else if (class_is(w, "listbox")) list_changed(*n);
}

// What changed between the text the screen reader knows and the text now: one stretch taken
// out and one put in at the same place.
void Events::text_changed(Node& edit) {
    user::Window* w = user::window_from_handle(edit.hwnd);
    std::string now = shown_text(w);
    const std::string& was = edit.told_text;
    size_t head = 0;
    while (head < was.size() && head < now.size() && was[head] == now[head]) ++head;
    size_t tail = 0;
    // The tail may not reach back into the head, or a byte would be counted twice. From "aa" to
    // "aaa" the head is 2 and nothing of the old text is left for the tail, so the change is one
    // "a" put in at 2.
    while (tail < was.size() - head && tail < now.size() - head &&
           was[was.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    // From "cat" to "cart" the head is 2 and the tail 1: nothing removed, "r" inserted at 2. Both
    // pieces must be cut before told_text is assigned, because was refers to it.
    std::string removed = was.substr(head, was.size() - head - tail);
    std::string inserted = now.substr(head, now.size() - head - tail);
    edit.told_text = now;
    if (!removed.empty())
        lib().signal_emit_by_name(edit.object, "text-remove", gint(head), gint(removed.size()), utf8(removed).c_str());
    if (!inserted.empty())
        lib().signal_emit_by_name(edit.object, "text-insert", gint(head), gint(inserted.size()), utf8(inserted).c_str());

    auto [start, end] = edit_selection(w);
    // All three answers need the old values, so they are worked out before these are overwritten.
    // A caret going from 3 to 4 with nothing selected sends only the caret signal; dropping a
    // selection of 2 to 5 with the caret left at 5 sends only the selection signal.
    bool selectionChanged = start != edit.told_selection || end != edit.told_caret;
    bool hadSelection = edit.told_selection != edit.told_caret;
    bool caretMoved = end != edit.told_caret;
    edit.told_selection = start;
    edit.told_caret = end;
    if (caretMoved) lib().signal_emit_by_name(edit.object, "text-caret-moved", gint(end));
    if (selectionChanged && (hadSelection || start != end)) emit(edit.object, "text-selection-changed");
}

void Events::list_changed(Node& list) {
    std::vector<std::string> items = items_of_list(list.hwnd);
    std::vector<std::string>& was = list.told_items;
    if (items != was) {
        // One stretch taken out and one put in, between the items that stayed: the items after
        // it keep their objects in their new places.
        size_t head = 0;
        while (head < items.size() && head < was.size() && items[head] == was[head]) ++head;
        size_t tail = 0;
        while (tail < items.size() - head && tail < was.size() - head &&
               items[items.size() - 1 - tail] == was[was.size() - 1 - tail])
            ++tail;
        int removed = int(was.size() - head - tail), added = int(items.size() - head - tail);
        // Goes from last to first, so each position is still right when it is sent. It must come
        // before the nodes are forgotten and shifted, while they can still be found under their
        // old places.
        for (int i = int(head) + removed; i-- > int(head);)
            lib().signal_emit_by_name(list.object, "children-changed::remove", guint(i),
                                      list_item_node(list.hwnd, i)->object);
        // From a, b, c to a, c the head and tail are 1 each, with one removed and none added: the
        // node at 1 is forgotten and the one at 2 moves down to 1. Forgetting first frees the
        // places that the shift moves into.
        forget_list_items(list.hwnd, int(head), int(head) + removed);
        shift_list_items(list.hwnd, int(head) + removed, added - removed);
        was = items;
        for (int i = int(head); i < int(head) + added; ++i)
            lib().signal_emit_by_name(list.object, "children-changed::add", guint(i),
                                      list_item_node(list.hwnd, i)->object);
        // The selected item told of moved with the others, or went.
        if (list.told_selection >= int(head) + removed) list.told_selection += added - removed;
        else if (list.told_selection >= int(head)) list.told_selection = -1;
    }
    int selected = selection_of_list(list.hwnd);
    // If c was selected in that example, told_selection has already gone from 2 to 1, so the same
    // item is not told as a new selection.
    if (selected == list.told_selection) return;
    if (list.told_selection >= 0 && size_t(list.told_selection) < items.size())
        state(list_item_node(list.hwnd, list.told_selection)->object, ATK_STATE_SELECTED, false);
    list.told_selection = selected;
    if (selected >= 0) {
        AtkObject* item = list_item_node(list.hwnd, selected)->object;
        state(item, ATK_STATE_SELECTED, true);
        if (user::focus_window() == list.hwnd) lib().signal_emit_by_name(list.object, "active-descendant-changed", item);
    }
    emit(list.object, "selection-changed");
}

void Events::menu_selected(HWND owner, UINT id, UINT flags, HMENU handle) {
    if (flags == 0xFFFF && !handle) {
        // The menu has closed: the keyboard is back where it was.
        Node* n = window_node(user::focus_window());
        if (!n) n = window_node(owner);
        if (n) focus(n->object);
        return;
    }
    user::Menu* menu = user::menu_from_handle(handle);
    if (!menu) return;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const user::MenuItem& item = menu->items[i];
        // For an item that opens a popup, id holds the low word of the popup's handle and not a
        // command number, so the two kinds are matched differently.
        bool match = (flags & MF_POPUP) ? (item.flags & MF_POPUP) && WORD(item.popup) == id : item.id == id;
        // A separator with the same id is passed over and the search goes on. If nothing matches,
        // the focus stays where it was.
        if (match && !(item.flags & MF_SEPARATOR)) {
            focus(menu_item_node(owner, handle, int(i))->object);
            return;
        }
    }
}

}  // namespace accessibility
