// Xlib's default error handlers end the process; a desktop program must outlive a window that
// vanished under it or a server that went away, so these handlers only take note.
#pragma once

#include <X11/Xlib.h>

namespace display::x11 {

// Installs the handlers, once per process; `lost` becomes true when the connection breaks.
void install_error_handlers(::Display* connection, bool* lost);

// Counts protocol errors between its construction and checked(), which waits for the server.
class ErrorTrap {
public:
    explicit ErrorTrap(::Display* connection);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    bool failed();  // true when a request since construction failed

private:
    ::Display* connection_;
    unsigned long first_request_;
    bool previous_active_;
};

}  // namespace display::x11
