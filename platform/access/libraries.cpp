#include "libraries.h"

#include "kernel/library_symbols.h"

namespace accessibility {

namespace {

using kernel::resolve;

bool load_glib(Libraries& l) {
    void* glib = kernel::open_library("libglib-2.0.so.0");
    void* gobject = kernel::open_library("libgobject-2.0.so.0");
    return glib && gobject && resolve(glib, "g_main_context_default", l.main_context_default) &&
           resolve(glib, "g_main_context_acquire", l.main_context_acquire) &&
           resolve(glib, "g_main_context_prepare", l.main_context_prepare) &&
           resolve(glib, "g_main_context_query", l.main_context_query) &&
           resolve(glib, "g_main_context_check", l.main_context_check) &&
           resolve(glib, "g_main_context_dispatch", l.main_context_dispatch) &&
           resolve(glib, "g_strdup", l.strdup) && resolve(glib, "g_free", l.free) &&
           resolve(gobject, "g_type_register_static", l.type_register_static) &&
           resolve(gobject, "g_type_add_interface_static", l.type_add_interface_static) &&
           resolve(gobject, "g_type_class_ref", l.type_class_ref) &&
           resolve(gobject, "g_type_class_peek_parent", l.type_class_peek_parent) &&
           resolve(gobject, "g_type_default_interface_ref", l.type_default_interface_ref) &&
           resolve(gobject, "g_object_new", l.object_new) && resolve(gobject, "g_object_ref", l.object_ref) &&
           resolve(gobject, "g_object_unref", l.object_unref) &&
           resolve(gobject, "g_object_notify", l.object_notify) &&
           resolve(gobject, "g_signal_emit_by_name", l.signal_emit_by_name) &&
           resolve(gobject, "g_signal_lookup", l.signal_lookup) &&
           resolve(gobject, "g_signal_add_emission_hook", l.signal_add_emission_hook) &&
           resolve(gobject, "g_signal_remove_emission_hook", l.signal_remove_emission_hook);
}

bool load_atk(Libraries& l) {
    void* atk = kernel::open_library("libatk-1.0.so.0");
    return atk && resolve(atk, "atk_object_get_type", l.object_get_type) &&
           resolve(atk, "atk_util_get_type", l.util_get_type) &&
           resolve(atk, "atk_component_get_type", l.component_get_type) &&
           resolve(atk, "atk_text_get_type", l.text_get_type) &&
           resolve(atk, "atk_editable_text_get_type", l.editable_text_get_type) &&
           resolve(atk, "atk_selection_get_type", l.selection_get_type) &&
           resolve(atk, "atk_action_get_type", l.action_get_type) &&
           resolve(atk, "atk_window_get_type", l.window_get_type) &&
           resolve(atk, "atk_state_set_new", l.state_set_new) &&
           resolve(atk, "atk_state_set_add_state", l.state_set_add_state) &&
           resolve(atk, "atk_object_notify_state_change", l.notify_state_change);
}

bool load_bridge(Libraries& l) {
    void* bridge = kernel::open_library("libatk-bridge-2.0.so.0");
    void* atspi = kernel::open_library("libatspi.so.0");
    void* dbus = kernel::open_library("libdbus-1.so.3");
    return bridge && atspi && dbus && resolve(bridge, "atk_bridge_adaptor_init", l.bridge_init) &&
           resolve(bridge, "atk_bridge_adaptor_cleanup", l.bridge_cleanup) &&
           resolve(atspi, "atspi_dbus_connection_setup_with_g_main", l.dbus_setup_with_main) &&
           resolve(dbus, "dbus_error_init", l.error_init) && resolve(dbus, "dbus_error_free", l.error_free) &&
           resolve(dbus, "dbus_connection_open_private", l.connection_open_private) &&
           resolve(dbus, "dbus_connection_set_exit_on_disconnect", l.connection_set_exit_on_disconnect) &&
           resolve(dbus, "dbus_connection_send_with_reply", l.connection_send_with_reply) &&
           resolve(dbus, "dbus_connection_close", l.connection_close) &&
           resolve(dbus, "dbus_connection_unref", l.connection_unref) &&
           resolve(dbus, "dbus_message_new_method_call", l.message_new_method_call) &&
           resolve(dbus, "dbus_message_get_args", l.message_get_args) &&
           resolve(dbus, "dbus_message_unref", l.message_unref) &&
           resolve(dbus, "dbus_pending_call_set_notify", l.pending_call_set_notify) &&
           resolve(dbus, "dbus_pending_call_steal_reply", l.pending_call_steal_reply) &&
           resolve(dbus, "dbus_pending_call_unref", l.pending_call_unref);
}

// They stay loaded for the rest of the run: the types registered with GObject live there.
bool load(Libraries& l) { return load_glib(l) && load_atk(l) && load_bridge(l); }

}  // namespace

const Libraries* libraries() { return kernel::loaded_once<Libraries, load>(); }

}  // namespace accessibility
