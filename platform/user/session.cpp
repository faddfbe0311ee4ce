#include "session.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <thread>

#include "display/display.h"
#include "queue.h"
#include "window.h"

namespace user {

namespace {

bool ended = false;

// Guards the display between the watching thread and the process entry's end.
std::mutex watchMutex;
bool watching = false;

sigset_t session_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

// The program's thread runs the session's end between two messages, as the display hands it
// the task; a program that takes no messages any more is ended by the next signal.
void watch(sigset_t set) {
    bool told = false;
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) continue;
        std::lock_guard lock(watchMutex);
        if (!watching) continue;
        if (told || !display::installed()) {
            std::fflush(nullptr);
            _exit(128 + signal);
        }
        told = true;
        display::current().post_task([signal] { end_session(128 + signal); });
    }
}

}  // namespace

void end_session(int exitCode) {
    if (ended) return;
    ended = true;
    for (HWND hwnd : top_level_windows()) SendMessage(hwnd, WM_ENDSESSION, TRUE, 0);
    post_final_quit(exitCode);
}

void watch_session_signals() {
    sigset_t set = session_signals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    {
        std::lock_guard lock(watchMutex);
        watching = true;
    }
    std::thread(watch, set).detach();
}

void stop_watching_session_signals() {
    std::lock_guard lock(watchMutex);
    watching = false;
}

}  // namespace user
