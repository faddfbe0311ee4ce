/*
 * Error callbacks leave their findings in file-level flags, which ErrorTrap resets and reads, and
 * in the caller's bool for a lost connection.
 */
#include "x11_errors.h"

namespace display::x11 {

namespace {

// The trap is used on the program's thread only, like every call into Xlib here.
bool trap_active = false;
unsigned long trap_first_request = 0;
bool trap_failed = false;

int note_error(::Display*, XErrorEvent* error) {
    // Errors arrive late: with a trap starting at request 100, one for request 99 is not counted.
    if (trap_active && error->serial >= trap_first_request) trap_failed = true;
    return 0;
}

int note_io_error(::Display*) { return 0; }

void note_lost_connection(::Display*, void* lost) { *static_cast<bool*>(lost) = true; }

}  // namespace

void install_error_handlers(::Display* connection, bool* lost) {
    XSetErrorHandler(note_error);
    XSetIOErrorHandler(note_io_error);
    // Without this, Xlib would exit the process once note_io_error returns.
    XSetIOErrorExitHandler(connection, note_lost_connection, lost);
}

ErrorTrap::ErrorTrap(::Display* connection)
    : connection_(connection), first_request_(NextRequest(connection)), previous_active_(trap_active) {
    trap_active = true;
    trap_first_request = first_request_;
    trap_failed = false;
}

ErrorTrap::~ErrorTrap() { trap_active = previous_active_; }

bool ErrorTrap::failed() {
    // The round trip brings in errors of requests still buffered or unanswered before the flag is
    // read.
    XSync(connection_, False);
    return trap_failed;
}

}  // namespace display::x11
