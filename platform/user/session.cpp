#include "session.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "display/display.h"
#include "queue.h"
#include "window.h"

namespace user {

namespace {

// For the program's thread to take the end at its next message: a message loop takes it in
// milliseconds, a long task that looks at its messages now and then in well under this.
constexpr auto patience = std::chrono::seconds(3);
// For the end to be done, by either thread, before the process ends anyway.
constexpr auto grace = std::chrono::seconds(2);

std::atomic<bool> ended{false};  // the end has begun
std::atomic<bool> done{false};   // every window has been told

// Guards the display between the watching thread and the process entry's end.
std::mutex watchMutex;
bool watching = false;

pthread_t programThread;
std::atomic<bool> held{false};

sigset_t session_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&set, signal);
    return set;
}

// Holds the program's thread where it is, for good: the process ends from the watching thread.
int hold_signal() { return SIGRTMIN + 2; }

void hold_here(int) {
    held.store(true);
    for (;;) pause();
}

[[noreturn]] void end_process(int code) {
    std::fflush(nullptr);
    _exit(code);
}

// The program's thread does not answer: it is held still, so that its table and windows stay
// as they are while this thread tells the windows in its place.
void end_in_place_of_the_program(int code) {
    pthread_kill(programThread, hold_signal());
    auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (!held.load() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (held.load()) end_session(code, ENDSESSION_CRITICAL);
}

// Waits for one of the session's signals until `until`; false when the time ran out.
bool next_signal(const sigset_t& set, std::chrono::steady_clock::time_point until, int& signal) {
    for (;;) {
        auto left = until - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) return false;
        auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        timespec timeout{time_t(seconds.count()),
                         long(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
        signal = sigtimedwait(&set, nullptr, &timeout);
        if (signal > 0) return true;
    }
}

void watch(sigset_t set) {
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    int code = 128 + signal;
    {
        std::lock_guard lock(watchMutex);
        if (!watching || !display::installed()) end_process(code);
        display::current().post_task([code] { end_session(code); });
    }
    // Later signals, a logout's SIGHUP after its SIGTERM, wait for the end to be done; once it
    // is, one more ends the process at once.
    auto start = std::chrono::steady_clock::now();
    // Whatever holds up the end on the way (a lock that the held thread kept), the process ends
    // at the hard limit; without a flush, which could wait on such a lock too.
    std::thread([code, start] {
        std::this_thread::sleep_until(start + patience + grace);
        _exit(code);
    }).detach();
    while (next_signal(set, start + patience, signal))
        if (done.load()) end_process(code);
    if (!ended.load()) {
        end_in_place_of_the_program(code);
        // The program's thread is held for good: nothing more can come of waiting.
        if (done.load()) end_process(code);
    }
    while (next_signal(set, start + patience + grace, signal))
        if (done.load()) end_process(code);
    end_process(code);
}

}  // namespace

void end_session(int exitCode, LPARAM flags) {
    if (ended.exchange(true)) return;
    for (HWND hwnd : top_level_windows()) SendMessage(hwnd, WM_ENDSESSION, TRUE, flags);
    post_final_quit(exitCode);
    done.store(true);
}

void watch_session_signals() {
    programThread = pthread_self();
    struct sigaction hold {};
    hold.sa_handler = hold_here;
    sigfillset(&hold.sa_mask);
    sigaction(hold_signal(), &hold, nullptr);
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
