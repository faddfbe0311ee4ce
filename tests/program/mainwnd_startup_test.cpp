// Start-up: where the main window opens, the screen-size flag, the classes and the exit codes.
#include "program_fixture.h"

#include <algorithm>

#include "test_hooks/scheduled_failures.h"

namespace {

using StartUp = ProgramFixture;
using StartUp1024 = ProgramFixture1024;

// Horizontally the window is centred: (640 - 420) / 2 = 110. Vertically the centre would be (480 -
// 368) / 2 = 56, and the window opens 8 pixels above that, at 48.
TEST_F(StartUp, the_window_opens_above_the_centre_of_a_640_by_480_screen) {
    HWND hwnd = main_window();
    ASSERT_TRUE(hwnd);
    RECT r = robot.window_rect(hwnd);
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 48);
    EXPECT_EQ(r.right - r.left, 420);
    EXPECT_EQ(r.bottom - r.top, 368);
    EXPECT_TRUE(robot.visible(hwnd));
    EXPECT_EQ(robot.text(hwnd), "Quorvane");
    EXPECT_EQ(robot.class_name(hwnd), "QUORVANE3");
    // The style: caption, system menu, thick frame, minimize box and clipped children only.
    EXPECT_EQ(DWORD(robot.run([hwnd] { return GetWindowLong(hwnd, GWL_STYLE); })) & 0xFFFF0000,
              0x02CE0000u | WS_VISIBLE);
}

// The larger screen gets a larger window: (1024 - 480) / 2 = 272 from the left, and 144 from the
// top, which is 10 above the centred (768 - 460) / 2 = 154.
TEST_F(StartUp1024, the_window_opens_above_the_centre_of_a_1024_by_768_screen) {
    RECT r = robot.window_rect(main_window());
    EXPECT_EQ(r.left, 272);
    EXPECT_EQ(r.top, 144);
    EXPECT_EQ(r.right - r.left, 480);
    EXPECT_EQ(r.bottom - r.top, 460);
    EXPECT_EQ(robot.run([] { return SmallScreen; }), 0);
    EXPECT_EQ(robot.run([] { return cxChar; }), 8);
    EXPECT_EQ(robot.run([] { return cyLine; }), 20);
}

// The parameter is the screen's height; the width stays 640, so only the height can change the
// flag. It goes through the constructor because the program reads the screen as it starts.
class ScreenHeight : public ProgramFixture, public ::testing::WithParamInterface<int> {
protected:
    ScreenHeight() : ProgramFixture(640, GetParam()) {}
};

TEST_P(ScreenHeight, only_a_screen_exactly_480_high_is_small) {
    EXPECT_EQ(robot.run([] { return SmallScreen; }), GetParam() == 480 ? 1 : 0);
}

// 479 and 481 stand on either side of 480 to show that the flag tests for equality and not for a
// limit: a screen of 350 lines is not small either.
INSTANTIATE_TEST_SUITE_P(Heights, ScreenHeight, ::testing::Values(350, 479, 480, 481, 600, 768));

TEST_F(StartUp, the_three_classes_are_registered_as_the_program_needs_them) {
    // Carries the call's result and the class data back together, by value, from one visit to the
    // program.
    struct Seen {
        BOOL found;
        WNDCLASS wc;
    };
    for (const char* name : {"Toolbar", "Statbar", "QUORVANE3"}) {
        Seen s = robot.run([name] {
            Seen s{};
            s.found = GetClassInfo(hInst, name, &s.wc);
            return s;
        });
        ASSERT_TRUE(s.found) << name;
        EXPECT_EQ(s.wc.style, 0x2003) << name;
        EXPECT_EQ(s.wc.cbClsExtra, 0) << name;
        EXPECT_EQ(s.wc.cbWndExtra, 0) << name;
    }
    Seen main = robot.run([] {
        Seen s{};
        s.found = GetClassInfo(hInst, "QUORVANE3", &s.wc);
        return s;
    });
    // A class may name a system colour instead of a brush, and Windows expects that as the
    // colour's index plus one.
    EXPECT_EQ(WORD(main.wc.hbrBackground), COLOR_WINDOW + 1);
    EXPECT_EQ(main.wc.lpfnWndProc, WNDPROC);
    EXPECT_TRUE(main.wc.hIcon);
}

class FailingStart : public ProgramFixture {
protected:
    // The last argument holds the program back. Each test calls start itself and hands it the
    // failure to schedule, which has to be in place before the program registers or creates
    // anything.
    FailingStart() : ProgramFixture(640, 480, 0, false) {}

    // The start-up failure box has no owner and the system's own caption.
    void expect_failure_box(const char* text, int exitCode) {
        auto box = robot.message_box();
        // A missing box ends only this helper, so the checks on its text, style and owner are not
        // made on an empty result.
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
        // The owner can be asked for only while the box exists, so this comes before OK, which
        // lets the program end with its exit code.
        EXPECT_FALSE(robot.run([&] { return GetWindow(box.hwnd, GW_OWNER); }));
        EXPECT_TRUE(robot.press_message_box_button("OK"));
        EXPECT_EQ(robot.wait_exit(), exitCode);
    }
};

// The count of 2 lets two registrations through, those of the bars, and makes the third fail. The
// exit code -1 tells this failure from that of the window's creation, which ends with 2.
TEST_F(FailingStart, a_main_class_that_cannot_be_registered_ends_with_minus_one) {
    // The program registers its main window's class after the two of its bars.
    start([] { kernel::faults::fail(kernel::faults::Operation::ClassRegistration, 2); });
    EXPECT_FALSE(robot.find_window("QUORVANE3"));
    expect_failure_box("Error registering window class", -1);
}

TEST_F(FailingStart, a_main_window_that_cannot_be_created_ends_with_two) {
    start([] { kernel::faults::fail(kernel::faults::Operation::WindowCreation); });  // the main window is the first
    EXPECT_FALSE(robot.find_window("QUORVANE3"));
    expect_failure_box("Window creation failed!", 2);
}

// Only the width grows by the frames: with a frame of 4 pixels the minimum would be 2 * 4 + 420 =
// 428, while the height stays at 368.
TEST_F(StartUp, the_minimum_tracking_size_adds_the_frames_to_the_creation_width) {
    HWND hwnd = main_window();
    MINMAXINFO info = robot.run([hwnd] {
        MINMAXINFO m{};
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, PTR_LPARAM(&m));
        return m;
    });
    int frame = robot.run([] { return GetSystemMetrics(SM_CXFRAME); });
    EXPECT_EQ(info.ptMinTrackSize.x, 2 * frame + 420);
    EXPECT_EQ(info.ptMinTrackSize.y, 368);

    // The desktop, which does the dragging, is told the same once the window exists.
    auto surfaces = robot.display().surfaces();
    // No dialog is open at this point, so the first visible surface is taken to be the main
    // window's.
    auto it = std::find_if(surfaces.begin(), surfaces.end(), [](auto& s) { return s.visible; });
    ASSERT_NE(it, surfaces.end());
    EXPECT_EQ(it->min_width, 2 * frame + 420);
    EXPECT_EQ(it->min_height, 368);
    EXPECT_FALSE(it->request.maximize_box);
}

}  // namespace
