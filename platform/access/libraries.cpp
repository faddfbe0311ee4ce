/*
 * Opens the GLib, ATK and D-Bus libraries at run time and fills one table of function pointers, so
 * the program can start on a system without them. load opens each file, then goes through the
 * symbols, where every row finds one function and stores it in its own member of Libraries. It is
 * all or nothing: one library or function that cannot be found makes the whole load fail, so a
 * table that loaded has every row filled. libraries() is the way in and hands the finished table
 * out as const.
 */
#include "libraries.h"

#include <iterator>

#include "kernel/library_symbols.h"

namespace accessibility {

namespace {

// The values are positions in files and in load's opened array, so the three must keep the same
// order: Atk is 2, and files[2] is libatk-1.0.so.0. A library added in one place must be added at
// the same position in the other.
enum Library { GLib, GObject, Atk, Bridge, Atspi, DBus };

// The number after ".so" is the library's binary interface. Naming it finds the library that is
// installed for running programs, without the development links, and keeps out one with a
// different interface.
const char* const files[] = {"libglib-2.0.so.0", "libgobject-2.0.so.0", "libatk-1.0.so.0",
                             "libatk-bridge-2.0.so.0", "libatspi.so.0", "libdbus-1.so.3"};

// One function of the table: the library it is in, its name there, and the member it goes to.
struct Symbol {
    Library library;
    const char* name;
    // The members have different function types, but this pointer has one type for all rows, which
    // is what lets them share an array.
    bool (*resolve)(void* library, const char* name, Libraries& l);
};

// The member is a template argument, so each row gets a function of its own that knows the exact
// pointer type to fill. Nothing checks that the name and the member belong together: a row that
// pairs them wrongly still compiles and would call the wrong function.
template <auto member>
bool into(void* library, const char* name, Libraries& l) {
    return kernel::resolve(library, name, l.*member);
}

// Every row is required. A function added to Libraries needs a row here too, or load succeeds
// without setting its member; a function that older systems may lack turns the whole table off
// there.
const Symbol symbols[] = {
    {GLib, "g_main_context_default", into<&Libraries::main_context_default>},
    {GLib, "g_main_context_acquire", into<&Libraries::main_context_acquire>},
    {GLib, "g_main_context_prepare", into<&Libraries::main_context_prepare>},
    {GLib, "g_main_context_query", into<&Libraries::main_context_query>},
    {GLib, "g_main_context_check", into<&Libraries::main_context_check>},
    {GLib, "g_main_context_dispatch", into<&Libraries::main_context_dispatch>},
    {GLib, "g_strdup", into<&Libraries::strdup>},
    {GLib, "g_free", into<&Libraries::free>},
    {GObject, "g_type_register_static", into<&Libraries::type_register_static>},
    {GObject, "g_type_add_interface_static", into<&Libraries::type_add_interface_static>},
    {GObject, "g_type_class_ref", into<&Libraries::type_class_ref>},
    {GObject, "g_type_class_peek_parent", into<&Libraries::type_class_peek_parent>},
    {GObject, "g_type_default_interface_ref", into<&Libraries::type_default_interface_ref>},
    {GObject, "g_object_new", into<&Libraries::object_new>},
    {GObject, "g_object_ref", into<&Libraries::object_ref>},
    {GObject, "g_object_unref", into<&Libraries::object_unref>},
    {GObject, "g_object_notify", into<&Libraries::object_notify>},
    {GObject, "g_signal_emit_by_name", into<&Libraries::signal_emit_by_name>},
    {GObject, "g_signal_lookup", into<&Libraries::signal_lookup>},
    {GObject, "g_signal_add_emission_hook", into<&Libraries::signal_add_emission_hook>},
    {GObject, "g_signal_remove_emission_hook", into<&Libraries::signal_remove_emission_hook>},
    {Atk, "atk_object_get_type", into<&Libraries::object_get_type>},
    {Atk, "atk_util_get_type", into<&Libraries::util_get_type>},
    {Atk, "atk_component_get_type", into<&Libraries::component_get_type>},
    {Atk, "atk_text_get_type", into<&Libraries::text_get_type>},
    {Atk, "atk_editable_text_get_type", into<&Libraries::editable_text_get_type>},
    {Atk, "atk_selection_get_type", into<&Libraries::selection_get_type>},
    {Atk, "atk_action_get_type", into<&Libraries::action_get_type>},
    {Atk, "atk_window_get_type", into<&Libraries::window_get_type>},
    {Atk, "atk_state_set_new", into<&Libraries::state_set_new>},
    {Atk, "atk_state_set_add_state", into<&Libraries::state_set_add_state>},
    {Atk, "atk_object_notify_state_change", into<&Libraries::notify_state_change>},
    {Bridge, "atk_bridge_adaptor_init", into<&Libraries::bridge_init>},
    {Bridge, "atk_bridge_adaptor_cleanup", into<&Libraries::bridge_cleanup>},
    {Atspi, "atspi_dbus_connection_setup_with_g_main", into<&Libraries::dbus_setup_with_main>},
    {DBus, "dbus_error_init", into<&Libraries::error_init>},
    {DBus, "dbus_error_free", into<&Libraries::error_free>},
    {DBus, "dbus_connection_open_private", into<&Libraries::connection_open_private>},
    {DBus, "dbus_connection_set_exit_on_disconnect", into<&Libraries::connection_set_exit_on_disconnect>},
    {DBus, "dbus_connection_send_with_reply", into<&Libraries::connection_send_with_reply>},
    {DBus, "dbus_connection_close", into<&Libraries::connection_close>},
    {DBus, "dbus_connection_unref", into<&Libraries::connection_unref>},
    {DBus, "dbus_message_new_method_call", into<&Libraries::message_new_method_call>},
    {DBus, "dbus_message_get_args", into<&Libraries::message_get_args>},
    {DBus, "dbus_message_unref", into<&Libraries::message_unref>},
    {DBus, "dbus_pending_call_set_notify", into<&Libraries::pending_call_set_notify>},
    {DBus, "dbus_pending_call_steal_reply", into<&Libraries::pending_call_steal_reply>},
    {DBus, "dbus_pending_call_unref", into<&Libraries::pending_call_unref>},
};

// They stay loaded for the rest of the run: the types registered with GObject live there.
bool load(Libraries& l) {
    void* opened[std::size(files)];
    // Every library is opened before any function is looked up, so each row's index into opened is
    // valid. The first failure ends the load.
    for (size_t i = 0; i < std::size(files); ++i)
        if (!(opened[i] = kernel::open_library(files[i]))) return false;
    // A failure here can leave l partly filled, so its contents count only when load returns true.
    for (const Symbol& s : symbols)
        if (!s.resolve(opened[s.library], s.name, l)) return false;
    return true;
}

}  // namespace

const Libraries* libraries() { return kernel::loaded_once<Libraries, load>(); }

}  // namespace accessibility
