// GLib, GObject, ATK, its AT-SPI bridge and D-Bus, loaded only when a session has a screen
// reader's bus: a start without one maps none of them.
#pragma once

#include <atk-bridge.h>
#include <atk/atk.h>
#include <dbus/dbus.h>
#include <glib-object.h>
// After D-Bus's header, whose types it uses.
#include <atspi/atspi-gmain.h>

namespace accessibility {

struct Libraries {
    // GLib: its main context, iterated from the display's wait.
    decltype(&::g_main_context_default) main_context_default;
    decltype(&::g_main_context_acquire) main_context_acquire;
    decltype(&::g_main_context_prepare) main_context_prepare;
    decltype(&::g_main_context_query) main_context_query;
    decltype(&::g_main_context_check) main_context_check;
    decltype(&::g_main_context_dispatch) main_context_dispatch;
    decltype(&::g_strdup) strdup;
    decltype(&::g_free) free;
    // GObject: the accessible objects' types, references and signals.
    decltype(&::g_type_register_static) type_register_static;
    decltype(&::g_type_add_interface_static) type_add_interface_static;
    decltype(&::g_type_class_ref) type_class_ref;
    decltype(&::g_type_class_peek_parent) type_class_peek_parent;
    decltype(&::g_type_default_interface_ref) type_default_interface_ref;
    decltype(&::g_object_new) object_new;
    decltype(&::g_object_ref) object_ref;
    decltype(&::g_object_unref) object_unref;
    decltype(&::g_object_notify) object_notify;
    decltype(&::g_signal_emit_by_name) signal_emit_by_name;
    decltype(&::g_signal_lookup) signal_lookup;
    decltype(&::g_signal_add_emission_hook) signal_add_emission_hook;
    decltype(&::g_signal_remove_emission_hook) signal_remove_emission_hook;
    // ATK.
    decltype(&::atk_object_get_type) object_get_type;
    decltype(&::atk_util_get_type) util_get_type;
    decltype(&::atk_component_get_type) component_get_type;
    decltype(&::atk_text_get_type) text_get_type;
    decltype(&::atk_editable_text_get_type) editable_text_get_type;
    decltype(&::atk_selection_get_type) selection_get_type;
    decltype(&::atk_action_get_type) action_get_type;
    decltype(&::atk_window_get_type) window_get_type;
    decltype(&::atk_state_set_new) state_set_new;
    decltype(&::atk_state_set_add_state) state_set_add_state;
    decltype(&::atk_object_notify_state_change) notify_state_change;
    // The bridge and what it runs on.
    decltype(&::atk_bridge_adaptor_init) bridge_init;
    decltype(&::atk_bridge_adaptor_cleanup) bridge_cleanup;
    decltype(&::atspi_dbus_connection_setup_with_g_main) dbus_setup_with_main;
    // D-Bus: asking the session bus for the screen reader's bus.
    decltype(&::dbus_error_init) error_init;
    decltype(&::dbus_error_free) error_free;
    decltype(&::dbus_connection_open_private) connection_open_private;
    decltype(&::dbus_connection_set_exit_on_disconnect) connection_set_exit_on_disconnect;
    decltype(&::dbus_connection_send_with_reply) connection_send_with_reply;
    decltype(&::dbus_connection_close) connection_close;
    decltype(&::dbus_connection_unref) connection_unref;
    decltype(&::dbus_message_new_method_call) message_new_method_call;
    decltype(&::dbus_message_get_args) message_get_args;
    decltype(&::dbus_message_unref) message_unref;
    decltype(&::dbus_pending_call_set_notify) pending_call_set_notify;
    decltype(&::dbus_pending_call_steal_reply) pending_call_steal_reply;
    decltype(&::dbus_pending_call_unref) pending_call_unref;
};

// Loads them the first time it is asked; null when any is missing.
const Libraries* libraries();

}  // namespace accessibility
