// The real program on a desktop of 144 dots an inch (Xft.dpi), under real window managers:
// the main window and its dialogs come up whole at 3/2 of the size the program lays them out
// at, which the same program on the in-memory display of the logical screen says.
#include <gtest/gtest.h>

#include <string>

#include "mainwnd/mainwnd.h"
#include "res/resource.h"
#include "res/resources.h"
#include "robot/robot.h"

// Xlib's macros last: they would rename words of the platform's headers.
#include "desktop_fixture.h"

namespace {

using e2e::run;

// 1536 x 1152 at 3/2 is a logical screen of 1024 x 768.
constexpr display::Scale three_halves{3, 2};

struct Size {
    int width = 0, height = 0;
};

// The client sizes the program gives its windows on the logical screen.
class LaidOut {
public:
    LaidOut() : robot_(1024, 768) {
        InstallResources(&ProgramResources());
        robot_.start([] { return WinMain(robot::program_instance(), HINSTANCE(), const_cast<LPSTR>(""), SW_SHOWNORMAL); });
    }
    // The client area and the menu bar above it: what the window manager leaves to the program.
    Size main_native() {
        Size s = size(robot_.run([] { return hwndMain; }));
        s.height += robot_.run([] { return GetSystemMetrics(SM_CYMENU); });
        return s;
    }
    Size dialog(UINT command, const char* title, int closingKey) {
        robot_.run([command] { return PostMessage(hwndMain, WM_COMMAND, command, 0); });
        robot_.idle();
        Size s = size(robot_.find_window(nullptr, title));
        robot_.press(closingKey);
        return s;
    }

private:
    Size size(HWND hwnd) {
        RECT r = robot_.client_rect(hwnd);
        return {r.right, r.bottom};
    }
    robot::Robot robot_;
};

class At144Dpi : public e2e::DesktopFixture {
protected:
    At144Dpi() : DesktopFixture("quorvane-144", "1536x1152x24", "Xft.dpi:\t144\n") {}

    void SetUp() override {
        DesktopFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        start_program();
    }

    Size placed(::Window window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(server->checker(), window, &attributes);
        return {attributes.width, attributes.height};
    }

    // Within a device pixel of 3/2 of the logical size: the window manager sizes by whole pixels.
    void expect_scaled(::Window window, Size logical, const char* what) {
        Size at = placed(window);
        EXPECT_NEAR(at.width, three_halves.device(logical.width), 1) << what;
        EXPECT_NEAR(at.height, three_halves.device(logical.height), 1) << what;
    }

};

TEST_P(At144Dpi, the_main_window_and_its_dialogs_come_up_whole_at_three_halves_of_their_size) {
    LaidOut laidOut;
    // The window manager may widen the main window to its minimum size: the height tells.
    Size mainNative = laidOut.main_native();
    EXPECT_NEAR(placed(main).height, three_halves.device(mainNative.height), 1);
    EXPECT_GE(placed(main).width, three_halves.device(mainNative.width) - 1);

    Size about = laidOut.dialog(IDM_HELP_ABOUT, "About Quorvane", VK_RETURN);
    ASSERT_GT(about.width, 100);
    run("xdotool key --delay 40 alt+h");
    run("xdotool key --delay 40 Up Return");
    ::Window aboutWindow = e2e::wait_for_window("About Quorvane");
    ASSERT_NE(aboutWindow, 0u) << "the About box did not appear";
    ASSERT_TRUE(e2e::wait_for_keyboard(server->checker(), aboutWindow));
    expect_scaled(aboutWindow, about, "About");
    run("xdotool key Return");

    Size open = laidOut.dialog(IDM_FILE_OPEN, "Open", VK_ESCAPE);
    ASSERT_GT(open.width, 100);
    ASSERT_TRUE(e2e::wait_for_keyboard(server->checker(), main));
    run("xdotool key --delay 40 ctrl+o");
    ::Window openWindow = e2e::wait_for_window("Open");
    ASSERT_NE(openWindow, 0u) << "the Open dialog did not appear";
    ASSERT_TRUE(e2e::wait_for_keyboard(server->checker(), openWindow));
    expect_scaled(openWindow, open, "Open");
    run("xdotool key Escape");
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, At144Dpi, ::testing::Values("openbox", "metacity"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
