/*
 * Registers five GObject types derived from AtkObject and answers ATK's calls on them. An object
 * carries a pointer to its node; node_of reads it, and the functions here work out their answers
 * from the node at the time of the call. release_object clears that pointer, so an object still
 * referenced elsewhere goes on answering, with null, zero, -1 or the defunct state.
 * register_object_types has to succeed before new_object, which picks from the types it stored.
 */
#include "objects.h"

namespace accessibility {

namespace {

// GObject allocates this block from instance_size. `base` must stay first: the casts between
// AtkObject and Instance rely on both having the same address.
struct Instance {
    AtkObject base;
    Node* node;
};

// Indexed by ObjectType, so a new value there needs a larger array and a registration below.
GType types[5];

const gchar* get_name(AtkObject* object) {
    Node* n = node_of(object);
    if (!n) return nullptr;
    // ATK's caller does not free the name, so the node keeps the string; the pointer holds until
    // the next call replaces it or the node goes.
    n->name = name_of(*n);
    return n->name.c_str();
}

AtkObject* get_parent(AtkObject* object) {
    Node* n = node_of(object);
    Node* p = n ? parent_of(*n) : nullptr;
    return p ? p->object : nullptr;
}

gint get_n_children(AtkObject* object) {
    Node* n = node_of(object);
    return n ? gint(children_of(*n).size()) : 0;
}

AtkObject* ref_child(AtkObject* object, gint i) {
    Node* n = node_of(object);
    if (!n || i < 0) return nullptr;
    std::vector<Node*> children = children_of(*n);
    if (size_t(i) >= children.size()) return nullptr;
    // The caller gets a reference of its own to let go of, whereas get_parent's result is only
    // borrowed.
    return static_cast<AtkObject*>(lib().object_ref(children[size_t(i)]->object));
}

// Searches the parent's current children, so the answer agrees with ref_child's numbering; -1
// without a parent or when the parent does not list this node.
gint get_index_in_parent(AtkObject* object) {
    Node* n = node_of(object);
    Node* p = n ? parent_of(*n) : nullptr;
    if (!p) return -1;
    std::vector<Node*> siblings = children_of(*p);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == n) return gint(i);
    return -1;
}

AtkRole get_role(AtkObject* object) {
    Node* n = node_of(object);
    return n ? role_of(*n) : ATK_ROLE_INVALID;
}

AtkStateSet* ref_state_set(AtkObject* object) {
    // The new set's reference passes to the caller. A set is returned even without a node, so that
    // the object can say it is defunct.
    AtkStateSet* set = lib().state_set_new();
    Node* n = node_of(object);
    if (n) add_states(*n, set);
    else lib().state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
}

void class_init(gpointer klass, gpointer) {
    auto* c = static_cast<AtkObjectClass*>(klass);
    c->get_name = get_name;
    c->get_parent = get_parent;
    c->get_n_children = get_n_children;
    c->ref_child = ref_child;
    c->get_index_in_parent = get_index_in_parent;
    c->get_role = get_role;
    c->ref_state_set = ref_state_set;
}

void instance_init(GTypeInstance* instance, gpointer) { reinterpret_cast<Instance*>(instance)->node = nullptr; }

GType register_type(const char* name, std::initializer_list<std::pair<GType, GInterfaceInitFunc>> interfaces) {
    GTypeInfo info{};
    // No class functions are added, so the parent's class size is enough; only the instance grows,
    // by the node pointer.
    info.class_size = sizeof(AtkObjectClass);
    info.class_init = class_init;
    info.instance_size = sizeof(Instance);
    info.instance_init = instance_init;
    GType type = lib().type_register_static(lib().object_get_type(), name, &info, GTypeFlags(0));
    if (!type) return 0;
    for (auto [interface, init] : interfaces) {
        GInterfaceInfo i{init, nullptr, nullptr};
        lib().type_add_interface_static(type, interface, &i);
    }
    return type;
}

}  // namespace

Node* node_of(AtkObject* object) { return object ? reinterpret_cast<Instance*>(object)->node : nullptr; }

bool register_object_types() {
    const Libraries& l = lib();
    std::pair<GType, GInterfaceInitFunc> component{l.component_get_type(), init_component_interface};
    types[int(ObjectType::Plain)] = register_type("QuorvaneAccessible", {component});
    // The window interface has no init function: it is there for its signals, with no functions to
    // fill in.
    types[int(ObjectType::Window)] =
        register_type("QuorvaneAccessibleWindow", {component, {l.window_get_type(), nullptr}});
    types[int(ObjectType::Text)] =
        register_type("QuorvaneAccessibleText", {component, {l.text_get_type(), init_text_interface},
                                                 {l.editable_text_get_type(), init_editable_text_interface}});
    types[int(ObjectType::List)] =
        register_type("QuorvaneAccessibleList", {component, {l.selection_get_type(), init_selection_interface}});
    types[int(ObjectType::Pressable)] =
        register_type("QuorvaneAccessiblePressable", {component, {l.action_get_type(), init_action_interface}});
    // Made now, with their interfaces, so that the interfaces' signals exist before the bridge
    // listens for them.
    for (GType t : types) {
        if (!t) return false;
        l.type_class_ref(t);
    }
    return true;
}

AtkObject* new_object(ObjectType type, Node* node) {
    auto* object = static_cast<AtkObject*>(lib().object_new(types[int(type)], nullptr));
    reinterpret_cast<Instance*>(object)->node = node;
    return object;
}

void release_object(Node* node) {
    AtkObject* object = node->object;
    if (!object) return;
    // The bridge may hold the object a while longer: it answers as gone.
    lib().notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    // Cleared after the notification, so its listeners can still reach the node, and before the
    // unref, which may free the object.
    reinterpret_cast<Instance*>(object)->node = nullptr;
    node->object = nullptr;
    lib().object_unref(object);
}

}  // namespace accessibility
