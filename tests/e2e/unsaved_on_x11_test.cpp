// The real program on a real X server, bare and under window managers: closing through the
// desktop asks about unsaved labels and Cancel keeps them; a session ended by SIGTERM or a
// screen that goes away keeps them in a recovery file and ends with a non-zero status.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "../temp_folder.h"

// Xlib's macros last: they would rename words of the platform's headers.
#include "../platform/x11/x11_test_support.h"

extern char** environ;

namespace {

std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
    return out;
}

bool installed(const std::string& program) { return !run("command -v " + program).empty(); }

// The program with cache and state folders of the test's own; ended with SIGTERM at the end
// unless it has ended by itself.
class RealProgram {
public:
    RealProgram() {
        setenv("XDG_CACHE_HOME", folder_.at("cache").c_str(), 1);
        setenv("XDG_STATE_HOME", folder_.at("state").c_str(), 1);
        const char* argv[] = {QUORVANE_BINARY, nullptr};
        if (posix_spawn(&pid_, QUORVANE_BINARY, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
    }
    ~RealProgram() {
        if (running()) kill(pid_, SIGTERM);
        if (pid_ > 0 && status_ < 0) waitpid(pid_, nullptr, 0);
    }
    bool running() {
        if (pid_ <= 0 || status_ >= 0) return false;
        int status;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
        return false;
    }
    void signal(int number) { kill(pid_, number); }
    // The exit status once the program has ended (1000 + the signal when one killed it), or -1
    // when it is still running after ten seconds.
    int exit_status() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return status_;
    }
    // The recovered tables, each file's bytes.
    std::vector<std::string> recovered() {
        std::vector<std::string> tables;
        std::error_code error;
        for (auto& e : std::filesystem::directory_iterator(folder_.at("state/quorvane"), error)) {
            std::ifstream in(e.path(), std::ios::binary);
            tables.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return tables;
    }

private:
    TempFolder folder_{"quorvane-e2e-unsaved"};
    pid_t pid_ = -1;
    int status_ = -1;
};

// The visible windows captioned "Quorvane": the main window, and the question once it is up.
std::vector<::Window> quorvane_windows() {
    std::vector<::Window> windows;
    std::string ids = run("xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null");
    size_t start = 0;
    while (start < ids.size()) {
        size_t end = ids.find('\n', start);
        if (end == std::string::npos) end = ids.size();
        if (end > start) windows.push_back(::Window(std::stoul(ids.substr(start, end - start))));
        start = end + 1;
    }
    return windows;
}

bool wait_for_windows(size_t count) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (quorvane_windows().size() == count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A window manager on the test's server, once it has announced itself; none for "bare".
class WindowManager {
public:
    explicit WindowManager(const std::string& name, ::Display* x) {
        if (name == "bare") return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {name.c_str(), nullptr};
        if (posix_spawnp(&pid_, name.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
            Atom type;
            int format;
            unsigned long items, after;
            unsigned char* data = nullptr;
            bool announced = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType, &type,
                                                &format, &items, &after, &data) == Success && data && items == 1;
            if (data) XFree(data);
            if (announced) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Announced is not yet managing: give it a moment to take the windows mapped next.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        managed_ = true;
    }
    ~WindowManager() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return !managed_ || pid_ > 0; }

    // The close button: a window manager is asked to close the window (_NET_CLOSE_WINDOW) and
    // asks the program; without one the request comes straight, as WM_DELETE_WINDOW.
    void close(::Display* x, ::Window window) {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.format = 32;
        if (managed_) {
            message.xclient.window = window;
            message.xclient.message_type = XInternAtom(x, "_NET_CLOSE_WINDOW", False);
            message.xclient.data.l[0] = CurrentTime;
            message.xclient.data.l[1] = 2;  // from a pager or taskbar: the user's own request
            XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
        } else {
            message.xclient.window = window;
            message.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
            message.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
            XSendEvent(x, window, False, NoEventMask, &message);
        }
        XSync(x, False);
    }

private:
    pid_t pid_ = -1;
    bool managed_ = false;
};

// One record as the program stores it: each line NUL-padded to 38 bytes.
std::string record(const std::vector<std::string>& lines) {
    std::string bytes(152, '\0');
    for (size_t i = 0; i < lines.size(); ++i) bytes.replace(38 * i, lines[i].size(), lines[i]);
    return bytes;
}

class UnsavedOnX11 : public ::testing::TestWithParam<std::string> {};

TEST_P(UnsavedOnX11, closing_through_the_desktop_asks_and_cancel_keeps_the_program_and_the_label) {
    if (!x11_test::xvfb_installed() || !installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    if (GetParam() != "bare" && !installed(GetParam())) GTEST_SKIP() << GetParam() << " is not installed";
    x11_test::Xvfb server;
    ASSERT_TRUE(server.running());
    WindowManager manager(GetParam(), server.checker());
    ASSERT_TRUE(manager.started());
    RealProgram program;
    ASSERT_TRUE(wait_for_windows(1)) << "the main window did not appear";
    ::Window main = quorvane_windows()[0];

    run("xdotool type --delay 20 'Kept' && xdotool key Tab && xdotool type --delay 20 '1 Elm Row' && xdotool key Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    manager.close(server.checker(), main);
    ASSERT_TRUE(wait_for_windows(2)) << "closing did not ask";
    run("xdotool key Escape");
    ASSERT_TRUE(wait_for_windows(1)) << "Cancel did not take the question away";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(program.running());

    // The label is still unsaved: the next close asks again, and the end of the session keeps it.
    manager.close(server.checker(), main);
    ASSERT_TRUE(wait_for_windows(2)) << "the second close did not ask";
    program.signal(SIGTERM);
    EXPECT_EQ(program.exit_status(), 128 + SIGTERM);
    EXPECT_EQ(program.recovered(), std::vector<std::string>{record({"Kept", "1 Elm Row"})});
}

INSTANTIATE_TEST_SUITE_P(Desktops, UnsavedOnX11, ::testing::Values("bare", "openbox", "metacity"),
                         [](const auto& info) { return info.param; });

TEST(RecoveryOnX11, a_screen_that_goes_away_keeps_the_unsaved_labels) {
    if (!x11_test::xvfb_installed() || !installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    x11_test::Xvfb server;
    ASSERT_TRUE(server.running());
    RealProgram program;
    ASSERT_TRUE(wait_for_windows(1)) << "the main window did not appear";
    run("xdotool type --delay 20 'Lost' && xdotool key Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    server.kill_server();
    EXPECT_EQ(program.exit_status(), 1);
    EXPECT_EQ(program.recovered(), std::vector<std::string>{record({"Lost"})});
}

TEST(RecoveryOnX11, sighup_ends_the_session_too_and_nothing_unsaved_leaves_no_file) {
    if (!x11_test::xvfb_installed()) GTEST_SKIP() << "Xvfb is not installed";
    x11_test::Xvfb server;
    ASSERT_TRUE(server.running());
    RealProgram program;
    ASSERT_TRUE(wait_for_windows(1)) << "the main window did not appear";
    program.signal(SIGHUP);
    EXPECT_EQ(program.exit_status(), 128 + SIGHUP);
    EXPECT_TRUE(program.recovered().empty());
}

}  // namespace
