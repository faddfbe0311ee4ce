// The real program on a real X server, bare and under window managers: closing through the
// desktop asks about unsaved labels and Cancel keeps them; a session ended by SIGTERM or a
// screen that goes away keeps them in a recovery file and ends with a non-zero status.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "../platform/x11/x11_test_support.h"
#include "../window_manager_launch.h"
#include "real_program.h"

namespace {

using e2e::run;

bool installed(const std::string& program) { return !run("command -v " + program).empty(); }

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
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(e2e::kPatience);
    while (std::chrono::steady_clock::now() < deadline) {
        if (quorvane_windows().size() == count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A window manager on the test's server; none for "bare".
class Desktop {
public:
    explicit Desktop(const std::string& name) {
        if (name != "bare") pid_ = launch_window_manager(name);
        managed_ = name != "bare";
    }
    ~Desktop() {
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
        message.xclient.window = window;
        if (managed_) {
            message.xclient.message_type = XInternAtom(x, "_NET_CLOSE_WINDOW", False);
            message.xclient.data.l[0] = CurrentTime;
            message.xclient.data.l[1] = 2;  // from a pager or taskbar: the user's own request
            XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
        } else {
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
    Desktop manager(GetParam());
    ASSERT_TRUE(manager.started());
    e2e::PrivateCache cache;
    e2e::RealProgram program;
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
    EXPECT_EQ(program.wait_exit(), 128 + SIGTERM);
    EXPECT_EQ(program.recovered(), std::vector<std::string>{record({"Kept", "1 Elm Row"})});
}

INSTANTIATE_TEST_SUITE_P(Desktops, UnsavedOnX11, ::testing::Values("bare", "openbox", "metacity"),
                         [](const auto& info) { return info.param; });

TEST(RecoveryOnX11, a_screen_that_goes_away_keeps_the_unsaved_labels) {
    if (!x11_test::xvfb_installed() || !installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    x11_test::Xvfb server;
    ASSERT_TRUE(server.running());
    e2e::PrivateCache cache;
    e2e::RealProgram program;
    ASSERT_TRUE(wait_for_windows(1)) << "the main window did not appear";
    run("xdotool type --delay 20 'Lost' && xdotool key Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    server.kill_server();
    EXPECT_EQ(program.wait_exit(), 1);
    EXPECT_EQ(program.recovered(), std::vector<std::string>{record({"Lost"})});
}

TEST(RecoveryOnX11, sighup_ends_the_session_too_and_nothing_unsaved_leaves_no_file) {
    if (!x11_test::xvfb_installed()) GTEST_SKIP() << "Xvfb is not installed";
    x11_test::Xvfb server;
    ASSERT_TRUE(server.running());
    e2e::PrivateCache cache;
    e2e::RealProgram program;
    ASSERT_TRUE(wait_for_windows(1)) << "the main window did not appear";
    program.signal(SIGHUP);
    EXPECT_EQ(program.wait_exit(), 128 + SIGHUP);
    EXPECT_TRUE(program.recovered().empty());
}

// However the session ends, at once after another signal too (a logout sends SIGTERM and then
// SIGHUP; a second SIGTERM may come while the program is busy importing), the labels are kept
// whole and the program ends with a signal's status.
struct Ending {
    const char* name;
    std::vector<int> signals;
    bool during_an_import;
};

void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

class SessionEnding : public ::testing::TestWithParam<std::tuple<Ending, std::string>> {};

// An address list of many cards: the signals come while the program reads it or while its
// import dialog is up. (A thread kept busy for longer is held and the labels kept in its place:
// tests/platform/user/session_signals_test.cpp.)
std::string long_vcard() {
    std::string cards;
    for (int i = 0; cards.size() < 4u * 1024 * 1024; ++i)
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann " + std::to_string(i) + "\r\nADR:;;" + std::to_string(i) +
                 " Elm Row;Leeds;;LS1;UK\r\nEND:VCARD\r\n";
    return cards;
}

TEST_P(SessionEnding, keeps_the_unsaved_labels_whole_and_ends_with_the_signals_status) {
    if (!x11_test::xvfb_installed() || !installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const Ending& ending = std::get<0>(GetParam());
    const std::string& desktop = std::get<1>(GetParam());
    if (desktop != "bare" && !installed(desktop)) GTEST_SKIP() << desktop << " is not installed";
    x11_test::Xvfb server;
    ASSERT_TRUE(server.running());
    Desktop manager(desktop);
    ASSERT_TRUE(manager.started());
    e2e::PrivateCache cache;
    TempFolder lists("quorvane-e2e-lists");
    std::string list = lists.file("long.vcf", long_vcard());
    e2e::RealProgram program;
    ASSERT_TRUE(wait_for_windows(1)) << "the main window did not appear";
    run("xdotool type --delay 20 'Kept' && xdotool key Tab && xdotool type --delay 20 '1 Elm Row' && xdotool key Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (ending.during_an_import) {
        // File > Import..., the seventh item.
        run("xdotool key --delay 40 alt+f && xdotool key --delay 40 Down Down Down Down Down Down Return");
        ASSERT_NE(e2e::wait_for_window("Import"), 0u) << "the Import dialog did not appear";
        run("xdotool type --delay 10 '" + list + "' && xdotool key Return");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    for (int signal : ending.signals) program.signal(signal);
    // Two signals sent at once may both be waiting when the program looks: the status is that
    // of the one it took first.
    int status = program.wait_exit();
    EXPECT_TRUE(std::any_of(ending.signals.begin(), ending.signals.end(), [&](int s) { return status == 128 + s; }))
        << status;
    EXPECT_EQ(program.recovered(), std::vector<std::string>{record({"Kept", "1 Elm Row"})});
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnding,
                         ::testing::Combine(::testing::Values(Ending{"term_then_hup", {SIGTERM, SIGHUP}, false},
                                                              Ending{"term_twice_during_an_import", {SIGTERM, SIGTERM}, true},
                                                              Ending{"int", {SIGINT}, false},
                                                              Ending{"quit", {SIGQUIT}, false}),
                                            ::testing::Values("bare", "openbox", "metacity")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

}  // namespace
