// The end of the desktop session: the screen lost, or the session manager's SIGTERM or SIGHUP.
// The program's top-level windows are told with WM_ENDSESSION, and then the program ends.
#pragma once

namespace user {

// The exit code of a program whose screen went away.
inline constexpr int EXIT_DISPLAY_LOST = 1;

// Sends WM_ENDSESSION (wParam TRUE) to every top-level window, once. From then on GetMessage
// returns nothing but WM_QUIT with `exitCode`, so that every modal loop ends as cancelled and
// WinMain returns that code.
void end_session(int exitCode);

// SIGTERM and SIGHUP end the session with 128 + the signal's number; a second one, or one that
// comes before there is a screen, ends the process at once. Called by the process entry before
// any other thread starts, so that only the watching thread takes these signals.
void watch_session_signals();
// After WinMain has returned: a signal from now on no longer reaches the display.
void stop_watching_session_signals();

}  // namespace user
