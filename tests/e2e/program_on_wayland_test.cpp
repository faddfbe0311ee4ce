// The real program on a Wayland desktop: weston's headless back end with Xwayland, in a runtime
// folder of the test's own. A label typed there is stored and saved; a compositor without
// Xwayland gets a plain word of why the program cannot start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>

#include "../temp_folder.h"
#include "real_program.h"
#include "wayland_desktops.h"
#include "written_files.h"

extern char** environ;

namespace {

using e2e::run;

using e2e::Weston;

TEST(ProgramOnWayland, a_label_typed_under_xwayland_is_stored_and_saved) {
    if (!e2e::weston_with_xwayland_installed()) GTEST_SKIP() << "weston, Xwayland or xdotool is not installed";
    Weston weston(true);
    ASSERT_TRUE(weston.ready()) << "weston with Xwayland did not start";
    e2e::PrivateCache cache;
    TempFolder folder{"quorvane-wayland-files"};
    e2e::RealProgram program(folder.path);
    ASSERT_TRUE(program.started());
    // Xwayland starts when the program first connects: the window may take a while.
    ::Window main = e2e::wait_for_window("Quorvane");
    ASSERT_NE(main, 0u) << "the main window did not appear on " << weston.x_display();
    // The compositor gives the window the keyboard a moment after it shows it, and tells no one
    // (the X focus stays with the pointer).
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    run("xdotool type --delay 20 'Ada Lovelace' && xdotool key Tab && xdotool type --delay 20 '12 Analytical Row' && "
        "xdotool key Return");
    // File > Save..., the third item of the first menu.
    run("xdotool key --delay 40 alt+f Down Down Return");
    ::Window save = e2e::wait_for_window("Save As");
    ASSERT_NE(save, 0u) << "the Save dialog did not appear";
    run("xdotool type --delay 20 'wayland.lbl' && xdotool key Return");
    ASSERT_TRUE(e2e::wait_until_gone(save));

    std::string saved = e2e::once_holding(folder.at("wayland.lbl"), "12 Analytical Row");
    EXPECT_EQ(saved.substr(0, 12), "Ada Lovelace");
    EXPECT_NE(saved.find("12 Analytical Row"), std::string::npos);
}

TEST(ProgramOnWayland, a_compositor_without_xwayland_gets_a_clear_message_and_no_crash) {
    if (run("command -v weston").empty()) GTEST_SKIP() << "weston is not installed";
    Weston weston(false);
    ASSERT_TRUE(weston.ready()) << "weston did not start";
    TempFolder folder{"quorvane-wayland-files"};
    e2e::RealProgram program(folder.path, folder.at("errors"));
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.wait_exit(), 1);
    EXPECT_EQ(e2e::file_bytes(folder.at("errors")),
              "quorvane: this Wayland desktop offers no X display: Quorvane runs on Wayland through Xwayland, "
              "which is not running here\n");
}

}  // namespace
