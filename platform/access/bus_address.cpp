/*
 * Reads the environment to decide whether the bridge may start and which bus address to use. An
 * address found in a variable is returned unchanged, while one built from the runtime folder is
 * first checked on disk and then escaped. An empty string stands for no address, so an unset
 * variable and an empty one count the same there.
 */
#include "bus_address.h"

#include <sys/stat.h>

#include <cstdlib>

namespace accessibility {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A path as a D-Bus address writes it: bytes other than the plain ones are escaped.
std::string escaped(const std::string& path) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : path) {
        bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                     c == '-' || c == '_' || c == '/' || c == '.' || c == '\\';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            // High four bits first, then the low four: a space, 0x20, becomes "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

bool bridge_refused() {
    const char* value = std::getenv("NO_AT_BRIDGE");
    // Set but empty also refuses, since only "0" is let through.
    return value && std::string(value) != "0";
}

std::string accessibility_bus_address() { return variable("AT_SPI_BUS_ADDRESS"); }

std::string session_bus_address() {
    std::string address = variable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.empty()) return address;
    std::string runtime = variable("XDG_RUNTIME_DIR");
    if (runtime.empty()) return {};
    std::string socket = runtime + "/bus";
    struct stat st;
    if (stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return {};
    return "unix:path=" + escaped(socket);
}

}  // namespace accessibility
