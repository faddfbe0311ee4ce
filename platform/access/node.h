// The accessible objects: one node for each thing a screen reader can name, found from what the
// platform already keeps (windows, menus, list items), each with its ATK object.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "libraries.h"

namespace user {
struct Window;
}

namespace accessibility {

enum class NodeKind {
    Application,  // the program: its children are the top-level windows
    Window,
    MenuBar,   // the menu bar of the top-level window `hwnd`
    MenuItem,  // item `index` of `menu`, in the menus of the top-level window `hwnd`
    ListItem,  // item `index` of the list box `hwnd`
};

struct Node {
    NodeKind kind = NodeKind::Window;
    HWND hwnd;
    HMENU menu;
    int index = 0;
    AtkObject* object = nullptr;
    std::string name;  // UTF-8, as last given out: kept for the caller
    std::string keybinding;  // as last given out: kept for the caller
    // What the screen reader was last told: a window's name, an edit's text and caret, a
    // list's items and selection; whether a top-level window was announced.
    std::string told_name;
    std::string told_text;
    int told_caret = 0;
    std::vector<std::string> told_items;
    int told_selection = -1;
    bool announced = false;
};

// The node ATK hands to the object's functions; null once its thing is gone.
Node* node_of(AtkObject* object);

// The nodes, made when first asked for; null where there is no such thing (or the bridge is off).
Node* application_node();
Node* window_node(HWND hwnd);
Node* menu_bar_node(HWND top);
Node* menu_item_node(HWND top, HMENU menu, int index);
Node* list_item_node(HWND list, int index);
// The node of a window already made, or null: events for windows nobody asked about make none.
Node* existing_window_node(HWND hwnd);
// A window and everything under it go: their nodes are marked defunct and let go.
void forget_window(HWND hwnd);
// A list box's item nodes `from` to before `to` go (their items were taken out); those from
// `from` on move `by` places (items before them were put in or taken out).
void forget_list_items(HWND list, int from, int to);
void shift_list_items(HWND list, int from, int by);

// Takes what a window's node will tell changes against: an edit's text, caret and selection, a
// list's items and selection (events.cpp).
void take_baseline(Node& node);

// What a node shows: in describe.cpp.
std::string name_of(Node& node);  // UTF-8
AtkRole role_of(Node& node);
void add_states(Node& node, AtkStateSet* set);
Node* parent_of(Node& node);
std::vector<Node*> children_of(Node& node);
// A list box's items and selected item (-1 for none) as the control has them.
std::vector<std::string> items_of_list(HWND list);
std::string item_of_list(HWND list, int index);  // empty for none
int selection_of_list(HWND list);

// What the windows are, as the accessible objects see them (describe.cpp).
bool class_is(const user::Window* w, const char* name);  // without regard to case
// An edit's text as it shows: a password's characters are stars.
std::string shown_text(const user::Window* edit);
// An edit's selection as the control keeps it (past any subclass), start first; the caret is
// at its end.
std::pair<int, int> edit_selection(const user::Window* edit);

// The platform's text to UTF-8 and back (the closest letters for what Windows-1252 lacks).
std::string utf8(const std::string& cp1252);
std::string cp1252(const char* utf8, int bytes = -1);

const Libraries& lib();  // loaded whenever a node exists

}  // namespace accessibility
