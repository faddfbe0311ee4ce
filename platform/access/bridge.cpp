#include "bridge.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "bus_address.h"
#include "display/display.h"
#include "events.h"
#include "main_context.h"
#include "node.h"
#include "objects.h"

namespace accessibility {

namespace {

const Libraries* loaded;
MainContext* context;  // for the rest of the run, once made
Events* events;

// ATK asks the toolkit for the root object and for listeners on its events. The window events
// are signals of AtkWindow, which ATK's own listener does not reach.
struct WindowListener {
    guint signal;
    gulong hook;
};
std::map<guint, WindowListener>& window_listeners() {
    static auto* listeners = new std::map<guint, WindowListener>;
    return *listeners;
}
guint (*atk_add_listener)(GSignalEmissionHook, const gchar*);
void (*atk_remove_listener)(guint);
constexpr guint first_window_listener = 1u << 24;  // far from the ids ATK gives its own

guint add_global_event_listener(GSignalEmissionHook listener, const gchar* event_type) {
    if (std::strncmp(event_type, "window:", 7) != 0)
        return atk_add_listener ? atk_add_listener(listener, event_type) : 0;
    guint signal = loaded->signal_lookup(event_type + 7, loaded->window_get_type());
    if (!signal) return 0;
    guint id = first_window_listener + guint(window_listeners().size());
    window_listeners()[id] = {signal, loaded->signal_add_emission_hook(signal, 0, listener, nullptr, nullptr)};
    return id;
}

void remove_global_event_listener(guint id) {
    auto it = window_listeners().find(id);
    if (it == window_listeners().end()) {
        if (atk_remove_listener) atk_remove_listener(id);
        return;
    }
    loaded->signal_remove_emission_hook(it->second.signal, it->second.hook);
    window_listeners().erase(it);
}

AtkObject* get_root() { return application_node()->object; }
const gchar* toolkit_name() { return "Quorvane"; }
const gchar* toolkit_version() { return "3.1"; }

void take_over_util_class() {
    auto* util = static_cast<AtkUtilClass*>(loaded->type_class_ref(loaded->util_get_type()));
    atk_add_listener = util->add_global_event_listener;
    atk_remove_listener = util->remove_global_event_listener;
    util->add_global_event_listener = add_global_event_listener;
    util->remove_global_event_listener = remove_global_event_listener;
    util->get_root = get_root;
    util->get_toolkit_name = toolkit_name;
    util->get_toolkit_version = toolkit_version;
    // The window signals exist once AtkWindow's interface is.
    loaded->type_default_interface_ref(loaded->window_get_type());
}

void begin() {
    if (!register_object_types()) return;
    take_over_util_class();
    // The bridge connects to the accessibility bus and registers the program with the
    // registry; its calls come in through the main context from now on.
    if (loaded->bridge_init(nullptr, nullptr) != 0) return;
    events = new Events;
    events->take_in_existing_windows();
    user::watch_access(events);
}

// Asking the session bus where the accessibility bus is, without waiting: the answer comes
// through the main context, and a bus that does not answer within a few seconds gets none.
constexpr int lookup_timeout_ms = 3000;
DBusConnection* lookup;

void end_lookup() {
    if (!lookup) return;
    DBusConnection* connection = std::exchange(lookup, nullptr);
    // Not from inside the connection's own dispatch.
    display::current().post_task([connection] {
        loaded->connection_close(connection);
        loaded->connection_unref(connection);
    });
}

void address_answered(DBusPendingCall* pending, void*) {
    DBusMessage* reply = loaded->pending_call_steal_reply(pending);
    loaded->pending_call_unref(pending);
    const char* address = nullptr;
    DBusError error;
    loaded->error_init(&error);
    bool answered = reply && loaded->message_get_args(reply, &error, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID) &&
                    address && *address;
    // The bridge finds its bus by this name; the program's other threads never read it.
    if (answered) setenv("AT_SPI_BUS_ADDRESS", address, 1);
    loaded->error_free(&error);
    if (reply) loaded->message_unref(reply);
    end_lookup();
    if (answered) begin();
}

bool call(DBusConnection* connection, const char* destination, const char* path, const char* interface,
          const char* method, DBusPendingCall** pending) {
    DBusMessage* message = loaded->message_new_method_call(destination, path, interface, method);
    if (!message) return false;
    bool sent = loaded->connection_send_with_reply(connection, message, pending, lookup_timeout_ms) && *pending;
    loaded->message_unref(message);
    return sent;
}

void ask_session_bus(const std::string& address) {
    DBusError error;
    loaded->error_init(&error);
    lookup = loaded->connection_open_private(address.c_str(), &error);
    loaded->error_free(&error);
    if (!lookup) return;
    loaded->connection_set_exit_on_disconnect(lookup, FALSE);
    loaded->dbus_setup_with_main(lookup, nullptr);
    DBusPendingCall* hello = nullptr;
    DBusPendingCall* answer = nullptr;
    // The bus takes no other call before Hello; the calls are answered in order.
    if (!call(lookup, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", &hello) ||
        !call(lookup, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", &answer)) {
        if (hello) loaded->pending_call_unref(hello);
        end_lookup();
        return;
    }
    loaded->pending_call_unref(hello);
    loaded->pending_call_set_notify(answer, address_answered, nullptr, nullptr);
}

}  // namespace

const Libraries& lib() { return *loaded; }

void start_bridge() {
    static bool asked = false;
    if (std::exchange(asked, true) || bridge_refused()) return;
    std::string direct = accessibility_bus_address();
    std::string session = direct.empty() ? session_bus_address() : std::string();
    if (direct.empty() && session.empty()) return;
    loaded = libraries();
    if (!loaded) return;
    context = new MainContext(*loaded);
    if (!direct.empty()) begin();
    else ask_session_bus(session);
}

}  // namespace accessibility
