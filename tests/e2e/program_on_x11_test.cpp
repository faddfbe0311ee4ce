// The real program on a real X server: a label typed with xdotool lands in the list, and the
// window shows exactly what the in-memory display shows for the same keys.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
#include "res/resource.h"
#include "res/resources.h"
#include "robot/robot.h"

// Xlib's macros last: they would rename words of the platform's headers.
#include "../platform/x11/x11_test_support.h"
#include "../planted_files.h"
#include "real_program.h"
#include "screen_pixels.h"

namespace {

// The main window of a 640 x 480 screen without a window manager: its native area (menu bar
// and client area) sits inside the frame and below the caption.
constexpr int nativeLeft = 114, nativeTop = 72, nativeWidth = 412, nativeHeight = 340;

using e2e::PrivateCache;
using e2e::RealProgram;
using e2e::crop;
using e2e::differing_pixels;
using e2e::grab;
using e2e::run;

// The main window's X window once it is mapped, 0 if it does not come.
::Window wait_for_main_window() { return e2e::wait_for_window("Quorvane"); }

TEST(ProgramOnX11, a_typed_label_reaches_the_list_and_the_window_matches_the_headless_rendering) {
    if (!x11_test::xvfb_installed() || run("command -v xdotool").empty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    x11_test::Xvfb server;
    ASSERT_TRUE(server.running());
    PrivateCache cache;
    RealProgram program;
    ASSERT_TRUE(program.started());
    ::Window window = wait_for_main_window();
    ASSERT_NE(window, 0u) << "the main window did not appear";

    // Where the desktop shows the window: the native area of the frame the program asked for.
    ::Window child;
    int x = 0, y = 0;
    XTranslateCoordinates(server.checker(), window, DefaultRootWindow(server.checker()), 0, 0, &x, &y, &child);
    XWindowAttributes attributes;
    XGetWindowAttributes(server.checker(), window, &attributes);
    EXPECT_EQ(x, nativeLeft);
    EXPECT_EQ(y, nativeTop);
    EXPECT_EQ(attributes.width, nativeWidth);
    EXPECT_EQ(attributes.height, nativeHeight);

    run("xdotool type --delay 20 'Ada Lovelace' && xdotool key Tab && xdotool type --delay 20 '12 Analytical Row' && xdotool key Return");

    // The same keys on the in-memory display.
    robot::Robot robot(640, 480);
    InstallResources(&ProgramResources());
    robot.start([] { return WinMain(robot::program_instance(), HINSTANCE(), const_cast<LPSTR>(""), SW_SHOWNORMAL); });
    robot.type("Ada Lovelace");
    robot.press(VK_TAB);
    robot.type("12 Analytical Row");
    robot.press(VK_RETURN);
    HWND list = robot.run([] { return hwndList; });
    ASSERT_EQ(robot.send(list, LB_GETCOUNT, 0, 0), 1);
    std::string first = robot.run([&] {
        char text[40] = "";
        SendMessage(list, LB_GETTEXT, 0, PTR_LPARAM(text));
        return std::string(text);
    });
    EXPECT_EQ(first, "Ada Lovelace");
    display::Pixmap headless = crop(robot.screenshot(), nativeLeft, nativeTop, nativeWidth, nativeHeight);
    display::Pixmap onX11 = e2e::once_showing(
        [&] { return grab(server.checker(), nativeLeft, nativeTop, nativeWidth, nativeHeight); }, headless);

    EXPECT_EQ(differing_pixels(onX11, headless), 0);
    if (differing_pixels(onX11, headless) != 0) {
        display::write_png(onX11, "/tmp/quorvane-e2e-x11.png");
        display::write_png(headless, "/tmp/quorvane-e2e-headless.png");
    }
}

// The window of a program left alone until it is idle; with `expected`, once it shows that.
display::Pixmap first_window(x11_test::Xvfb& server, const display::Pixmap& expected = {}) {
    RealProgram program;
    if (!program.started() || !wait_for_main_window()) return {};
    auto take = [&] { return grab(server.checker(), nativeLeft, nativeTop, nativeWidth, nativeHeight); };
    if (expected.width) return e2e::once_showing(take, expected);
    // Idle once what it shows holds still for a while.
    display::Pixmap shown = take(), last;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(e2e::kPatience);
    while (differing_pixels(shown, last) != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        last = shown;
        shown = take();
    }
    return shown;
}

TEST(ProgramOnX11, a_start_with_the_fonts_remembered_shows_what_the_first_start_showed) {
    if (!x11_test::xvfb_installed() || run("command -v xdotool").empty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    x11_test::Xvfb server;
    ASSERT_TRUE(server.running());
    PrivateCache cache;
    display::Pixmap first = first_window(server);
    ASSERT_EQ(first.width, nativeWidth);
    EXPECT_TRUE(cache.remembers_fonts());
    display::Pixmap second = first_window(server, first);
    ASSERT_EQ(second.width, nativeWidth);
    EXPECT_EQ(differing_pixels(first, second), 0);
}

// Whatever is found where the font cache should be, the window comes up as without a cache:
// a link to a device is not read for ever, a pipe with a writer not waited on.
TEST(ProgramOnX11, the_window_comes_up_whatever_is_planted_as_the_font_cache) {
    if (!x11_test::xvfb_installed() || run("command -v xdotool").empty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    x11_test::Xvfb server;
    ASSERT_TRUE(server.running());
    for (planted::Kind kind : {planted::DeviceLink, planted::Fifo, planted::Folder, planted::Garbage}) {
        SCOPED_TRACE(planted::name_of(kind));
        TempFolder cache("quorvane-e2e-cache");
        setenv("XDG_CACHE_HOME", cache.path.c_str(), 1);
        mkdir(cache.at("quorvane").c_str(), 0700);
        planted::Planted thing(kind, cache.at("quorvane/fonts"), "", 16 << 20);
        ::Window window = 0;
        {
            RealProgram program;
            ASSERT_TRUE(program.started());
            window = wait_for_main_window();
            EXPECT_NE(window, 0u) << "the main window did not appear";
            EXPECT_TRUE(program.running());
        }
        // The next start must show a window of its own.
        if (window) {
            ASSERT_TRUE(e2e::wait_until_gone(window));
        }
    }
}

}  // namespace
