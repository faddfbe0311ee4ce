// A list box's selection for a screen reader (AtkSelection): one item at most.
#include "objects.h"
#include "tasks.h"
#include "user/window.h"

namespace accessibility {

namespace {

// Null once the node is gone or its window is destroyed; the functions below then refuse or answer
// as if nothing were selected.
HWND list_of(AtkSelection* selection) {
    Node* n = node_of(reinterpret_cast<AtkObject*>(selection));
    return n && IsWindow(n->hwnd) ? n->hwnd : HWND();
}

// Picking an item is what the user's click does: the list selects it and tells its parent.
void pick(HWND list, int index) {
    later(list, [index](HWND h) {
        // The cast reads the low 16 bits as signed, so no selection (LB_ERR, -1) equals an `index`
        // of -1: clearing an empty selection stops here and the parent hears nothing.
        if (int16_t(SendMessage(h, LB_GETCURSEL, 0, 0)) == index) return;
        SendMessage(h, LB_SETCURSEL, WPARAM(index), 0);
        // LB_SETCURSEL does not notify the parent by itself, as a click would, so the notification
        // is sent here for lists that ask for it.
        user::Window* w = user::window_from_handle(h);
        if (w && (w->style & LBS_NOTIFY)) user::notify_parent(h, LBN_SELCHANGE);
    });
}

gboolean add_selection(AtkSelection* selection, gint i) {
    HWND list = list_of(selection);
    if (!list || i < 0 || size_t(i) >= items_of_list(list).size()) return FALSE;
    // Only queued: TRUE means the request was accepted, not that the item is already selected.
    pick(list, i);
    return TRUE;
}

gboolean clear_selection(AtkSelection* selection) {
    HWND list = list_of(selection);
    if (!list) return FALSE;
    pick(list, -1);
    return TRUE;
}

AtkObject* ref_selection(AtkSelection* selection, gint i) {
    HWND list = list_of(selection);
    int selected = list ? selection_of_list(list) : -1;
    // `i` counts the selected items, not the list's: with item 4 selected, 0 gives item 4 and 1
    // gives null.
    if (i != 0 || selected < 0) return nullptr;
    return static_cast<AtkObject*>(lib().object_ref(list_item_node(list, selected)->object));
}

gint get_selection_count(AtkSelection* selection) {
    HWND list = list_of(selection);
    return list && selection_of_list(list) >= 0 ? 1 : 0;
}

gboolean is_child_selected(AtkSelection* selection, gint i) {
    HWND list = list_of(selection);
    // Here `i` is a position in the list.
    return list && selection_of_list(list) == i;
}

gboolean remove_selection(AtkSelection* selection, gint i) {
    // `i` counts selected items again, so with one at most only 0 can name it.
    return i == 0 && get_selection_count(selection) == 1 && clear_selection(selection);
}

}  // namespace

void init_selection_interface(gpointer iface, gpointer) {
    auto* i = static_cast<AtkSelectionIface*>(iface);
    i->add_selection = add_selection;
    i->clear_selection = clear_selection;
    i->ref_selection = ref_selection;
    i->get_selection_count = get_selection_count;
    i->is_child_selected = is_child_selected;
    i->remove_selection = remove_selection;
}

}  // namespace accessibility
