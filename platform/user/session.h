// The end of the desktop session: the screen lost, or the session manager's SIGTERM, SIGHUP,
// SIGINT or SIGQUIT. The program's top-level windows are told with WM_ENDSESSION, so that it
// keeps what it has not saved, and then the program ends.
#pragma once

#include <windows.h>

namespace user {

// The exit code of a program whose screen went away.
inline constexpr int EXIT_DISPLAY_LOST = 1;

// Sends WM_ENDSESSION (wParam TRUE, lParam `flags`) to every top-level window, once. From then
// on GetMessage returns nothing but WM_QUIT with `exitCode`, so that every modal loop ends as
// cancelled and WinMain returns that code. The first caller runs it; later ones return at once.
void end_session(int exitCode, LPARAM flags = 0);

// The first of the session's signals ends the session with 128 + its number: the program's
// thread runs the end at its next message, in whatever loop it is (the main one, a dialog's,
// a box's, or a long task's PeekMessage). Later signals wait for that end. A program's thread
// that has not taken it after a few seconds (a long computation that looks at no message) is
// held still while this thread runs the end in its place, with ENDSESSION_CRITICAL; a few
// seconds more and the process ends whatever is left undone. Before there is a screen, or
// after WinMain has returned, a signal ends the process at once. Called by the process entry
// on the program's thread before any other thread starts, so that only the watching thread
// takes these signals.
void watch_session_signals();
// After WinMain has returned.
void stop_watching_session_signals();

}  // namespace user
