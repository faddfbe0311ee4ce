// The GObject types of the accessible objects, registered with GObject when the bridge starts,
// and the objects made of them. Each type carries the ATK interfaces its kind of thing offers.
#pragma once

#include "node.h"

namespace accessibility {

enum class ObjectType {
    Plain,      // names, roles, states, children, place on the screen
    Window,     // a top-level window: also its window events
    Text,       // an edit control: its text, caret and editing
    List,       // a list box: its selection
    Pressable,  // a button or a menu item: an action
};

// Registers the types; false when GObject refuses.
bool register_object_types();
// A new object for `node` (its one reference held by the node).
AtkObject* new_object(ObjectType type, Node* node);
// The node is going: its object answers as gone from now on and is let go.
void release_object(Node* node);

// The interfaces' functions (text.cpp, selection.cpp, action.cpp, component.cpp).
void init_text_interface(gpointer iface, gpointer);
void init_editable_text_interface(gpointer iface, gpointer);
void init_selection_interface(gpointer iface, gpointer);
void init_action_interface(gpointer iface, gpointer);
void init_component_interface(gpointer iface, gpointer);

}  // namespace accessibility
