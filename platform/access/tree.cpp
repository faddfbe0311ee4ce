// The nodes by what they stand for. Each is made when a screen reader first reaches it (or an
// event names it) and lives until its thing goes.
#include <climits>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "kernel/charset/charset.h"
#include "node.h"
#include "objects.h"
#include "user/window.h"
#include "user/window_class.h"

namespace accessibility {

namespace {

// Kept to the end of the run, never destroyed on the way out: letting go of an object then
// would still talk to the bridge.
struct Nodes {
    std::unique_ptr<Node> application;
    // The nodes are held by pointer, so their addresses stay the same when a map grows or a list
    // item changes key. The ATK objects point back at those addresses.
    std::unordered_map<HWND, std::unique_ptr<Node>> windows;
    std::unordered_map<HWND, std::unique_ptr<Node>> menu_bars;
    std::map<std::tuple<WORD, WORD, int>, std::unique_ptr<Node>> menu_items;  // top, menu, index
    // Ordered by list, then index, so one list's items lie side by side; forgetting and shifting
    // walk them as a range.
    std::map<std::pair<WORD, int>, std::unique_ptr<Node>> list_items;         // list, index
};
Nodes& nodes() {
    static Nodes* all = new Nodes;
    return *all;
}

// Asked once, when the node is made: a GObject keeps its type for life.
ObjectType type_for_window(const user::Window* w) {
    if (!w->is_child()) return ObjectType::Window;
    if (class_is(w, "edit")) return ObjectType::Text;
    if (class_is(w, "listbox")) return ObjectType::List;
    // The low four style bits hold the kind of button. A group box is of the button class too, but
    // there is nothing to press, so it stays Plain.
    if (class_is(w, "button") && (w->style & 0x0F) != BS_GROUPBOX) return ObjectType::Pressable;
    return ObjectType::Plain;
}

Node* made(std::unique_ptr<Node>& slot, NodeKind kind, ObjectType type) {
    if (!slot) {
        slot = std::make_unique<Node>();
        slot->kind = kind;
        // Made after the node, whose address the object needs; the node then holds the object's
        // one reference.
        slot->object = new_object(type, slot.get());
    }
    return slot.get();
}

void release(std::unique_ptr<Node>& node) {
    // The object must lose its pointer to the node before the node is freed, since others may
    // still hold the object and call it.
    if (node) release_object(node.get());
    node.reset();
}

}  // namespace

Node* application_node() {
    if (!nodes().application) made(nodes().application, NodeKind::Application, ObjectType::Plain);
    return nodes().application.get();
}

Node* window_node(HWND hwnd) {
    user::Window* w = user::window_from_handle(hwnd);
    if (!w) return nullptr;
    auto& slot = nodes().windows[hwnd];
    if (!slot) {
        // The slot is filled before the name and baseline are taken, so a lookup of the same
        // window from there finds this node instead of making a second one.
        made(slot, NodeKind::Window, type_for_window(w))->hwnd = hwnd;
        // Changes are told from here on, against what the window shows now.
        slot->name = name_of(*slot);
        take_baseline(*slot);
    }
    return slot.get();
}

Node* existing_window_node(HWND hwnd) {
    // Uses find, because operator[] would leave an empty slot behind for a window that has no
    // node.
    auto it = nodes().windows.find(hwnd);
    return it == nodes().windows.end() ? nullptr : it->second.get();
}

Node* menu_bar_node(HWND top) {
    user::Window* w = user::window_from_handle(top);
    if (!w || !w->menu) return nullptr;
    auto& slot = nodes().menu_bars[top];
    if (!slot) made(slot, NodeKind::MenuBar, ObjectType::Plain)->hwnd = top;
    return slot.get();
}

Node* menu_item_node(HWND top, HMENU menu, int index) {
    auto& slot = nodes().menu_items[{WORD(top), WORD(menu), index}];
    if (!slot) {
        Node* n = made(slot, NodeKind::MenuItem, ObjectType::Pressable);
        n->hwnd = top;
        n->menu = menu;
        n->index = index;
    }
    return slot.get();
}

Node* list_item_node(HWND list, int index) {
    auto& slot = nodes().list_items[{WORD(list), index}];
    if (!slot) {
        Node* n = made(slot, NodeKind::ListItem, ObjectType::Plain);
        n->hwnd = list;
        n->index = index;
    }
    return slot.get();
}

void forget_list_items(HWND list, int from, int to) {
    // Items that were never asked about have no entry, so this starts at the first one made at or
    // after `from`. `to` is left out: 2 to 4 drops items 2 and 3.
    auto it = nodes().list_items.lower_bound({WORD(list), from});
    while (it != nodes().list_items.end() && it->first.first == WORD(list) && it->first.second < to) {
        release(it->second);
        it = nodes().list_items.erase(it);
    }
}

void shift_list_items(HWND list, int from, int by) {
    auto& items = nodes().list_items;
    // The nodes are all lifted out before any goes back, or moving 2 to 3 would overwrite the node
    // still at 3. When `by` is negative, the places moved onto must already be empty: for item 2
    // taken out, forget_list_items(list, 2, 3) comes first, then a shift from 3 by -1. The objects
    // stay with their nodes, so a screen reader's references follow the items.
    std::vector<std::unique_ptr<Node>> moved;
    auto it = items.lower_bound({WORD(list), from});
    while (it != items.end() && it->first.first == WORD(list)) {
        moved.push_back(std::move(it->second));
        it = items.erase(it);
    }
    for (auto& node : moved) {
        node->index += by;
        items[{WORD(list), node->index}] = std::move(node);
    }
}

void forget_window(HWND hwnd) {
    // The children are reached through the window itself, so this has to run while the handle can
    // still be looked up. Without a window, only the nodes kept under `hwnd` go.
    if (user::Window* w = user::window_from_handle(hwnd))
        for (HWND child : w->children) forget_window(child);
    // Needs no check that this is a list box: for another window the range is simply empty.
    forget_list_items(hwnd, 0, INT_MAX);
    for (auto it = nodes().menu_items.begin(); it != nodes().menu_items.end();) {
        // erase returns the next entry, so the iterator is advanced by hand only when the entry
        // stays.
        if (std::get<0>(it->first) == WORD(hwnd)) {
            release(it->second);
            it = nodes().menu_items.erase(it);
        } else {
            ++it;
        }
    }
    if (auto bar = nodes().menu_bars.find(hwnd); bar != nodes().menu_bars.end()) {
        release(bar->second);
        nodes().menu_bars.erase(bar);
    }
    if (auto node = nodes().windows.find(hwnd); node != nodes().windows.end()) {
        release(node->second);
        nodes().windows.erase(node);
    }
}

std::string utf8(const std::string& text) { return kernel::utf8_from_cp1252(text); }

std::string cp1252(const char* text, int bytes) {
    if (!text) return {};
    // A negative count reads up to the terminating null; otherwise exactly `bytes` bytes are taken
    // and no null is needed.
    std::string_view view = bytes < 0 ? std::string_view(text) : std::string_view(text, size_t(bytes));
    return kernel::cp1252_closest_from_utf8(view).text;
}

}  // namespace accessibility
