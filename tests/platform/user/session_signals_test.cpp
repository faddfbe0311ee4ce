// The session's signals in a process of its own, on the in-memory display: the windows are told
// of the end whether the program's thread takes its messages or is busy with a long task that
// looks at none, and the process ends with the first signal's status within a few seconds.
#include <windows.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "../../temp_folder.h"
#include "display/headless/headless_display.h"
#include "user/session.h"
#include "user/system.h"

namespace {

int told = -1;  // where the window writes what it was told

LRESULT telling_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ENDSESSION && told >= 0) {
        const char* how = !wParam ? "not ending\n" : (lParam & ENDSESSION_CRITICAL) ? "ending at once\n" : "ending\n";
        if (write(told, how, strlen(how)) < 0) _exit(3);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

enum class Thread { TakesMessages, Busy, BusyLookingAtMessages };

// The child: a window, the watch, then a message loop or a task that never looks at its
// messages. `ready` is written once the signals may come.
[[noreturn]] void child(Thread thread, const std::string& record, int ready) {
    told = open(record.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    user::watch_session_signals();
    display::install(std::make_unique<display::HeadlessDisplay>(640, 480));
    user::initialize();
    WNDCLASS wc{};
    wc.lpfnWndProc = telling_procedure;
    wc.hInstance = user::program_instance();
    wc.lpszClassName = "Telling";
    RegisterClass(&wc);
    CreateWindow("Telling", "Telling", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, HWND(), HMENU(), user::program_instance(),
                 nullptr);
    if (write(ready, "r", 1) != 1) _exit(4);
    if (thread == Thread::Busy) {
        std::atomic<unsigned long> spins{0};
        for (;;) spins.fetch_add(1, std::memory_order_relaxed);
    }
    if (thread == Thread::BusyLookingAtMessages) {
        // A long task (an import, say) that looks now and then, and stops at the end.
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            MSG msg;
            if (PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE) && msg.message == WM_QUIT) _exit(int(msg.wParam));
        }
    }
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
    _exit(int(msg.wParam));
}

struct Ending {
    int status = -1;  // the exit status, -1 when ended otherwise
    double seconds = 0;
    std::string told;
};

Ending end_with(Thread thread, std::initializer_list<int> signals) {
    TempFolder folder("quorvane-session");
    std::string record = folder.at("told");
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) child(thread, record, ready[1]);
    close(ready[1]);
    char byte;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    auto start = std::chrono::steady_clock::now();
    for (int signal : signals) kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    Ending run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(record);
    run.told.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

TEST(SessionSignals, a_thread_that_takes_its_messages_is_told_and_may_still_ask) {
    Ending run = end_with(Thread::TakesMessages, {SIGTERM});
    EXPECT_EQ(run.status, 128 + SIGTERM);
    EXPECT_EQ(run.told, "ending\n");
    EXPECT_LT(run.seconds, 2.0);
}

// A logout's SIGHUP right after its SIGTERM waits for the end instead of cutting it short.
TEST(SessionSignals, a_second_signal_waits_for_the_end) {
    Ending run = end_with(Thread::TakesMessages, {SIGTERM, SIGHUP, SIGTERM});
    EXPECT_TRUE(run.status == 128 + SIGTERM || run.status == 128 + SIGHUP) << run.status;
    EXPECT_EQ(run.told, "ending\n");
}

// A long task that never looks at its messages: after a few seconds its thread is held still
// and the windows are told in its place, with no time left to ask anything.
TEST(SessionSignals, a_busy_thread_is_held_and_the_windows_told_in_its_place) {
    Ending run = end_with(Thread::Busy, {SIGTERM, SIGTERM});
    EXPECT_EQ(run.status, 128 + SIGTERM);
    EXPECT_EQ(run.told, "ending at once\n");
    EXPECT_GT(run.seconds, 2.5);
    EXPECT_LT(run.seconds, 6.0);
}

// A long task that looks at its messages with PeekMessage takes the end there, at once, and
// sees WM_QUIT with the signal's status.
TEST(SessionSignals, a_task_that_peeks_at_its_messages_takes_the_end_there) {
    Ending run = end_with(Thread::BusyLookingAtMessages, {SIGTERM, SIGTERM});
    EXPECT_EQ(run.status, 128 + SIGTERM);
    EXPECT_EQ(run.told, "ending\n");
    EXPECT_LT(run.seconds, 2.0);
}

TEST(SessionSignals, interrupt_and_quit_end_the_session_too) {
    for (int signal : {SIGINT, SIGQUIT}) {
        Ending run = end_with(Thread::TakesMessages, {signal});
        EXPECT_EQ(run.status, 128 + signal);
        EXPECT_EQ(run.told, "ending\n");
    }
}

}  // namespace
