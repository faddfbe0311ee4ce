// Static controls: text, rectangles and icons.
#include <gtest/gtest.h>
#include <windows.h>

#include "harness.h"
#include "robot/robot.h"

namespace {

using harness::child;

// Puts static controls of several styles in one window and judges them mainly by the pixels on the
// screen. The dark pixels of a text are counted before and after it is emptied, so text that was
// not erased would show up.
TEST(Static, text_rectangles_and_icons_draw_and_set_text_repaints) {
    robot::Robot robot;
    HWND host = harness::start(robot, [](HWND h) {
        child(h, "static", "&Name:", SS_LEFT, 10, 10, 100, 20, 1);
        child(h, "static", "", SS_BLACKRECT, 10, 40, 50, 20, 2);
        child(h, "static", "", SS_GRAYFRAME, 70, 40, 50, 20, 3);
        // Made 10 by 10 on purpose to differ from the icon: the control must take on the system's
        // icon size, checked below.
        child(h, "static", "#32512", SS_ICON, 10, 70, 10, 10, 4);
        child(h, "static", "A long line of text that must wrap", SS_CENTER, 150, 10, 80, 60, 5);
    });
    HWND text = robot.find_child(host, 1), black = robot.find_child(host, 2), icon = robot.find_child(host, 4);
    EXPECT_EQ(robot.text(text), "&Name:");
    POINT b = robot.client_to_screen(black, 25, 10);
    EXPECT_EQ(robot.pixel(b.x, b.y), 0x000000u);
    RECT ir = robot.client_rect(icon);
    EXPECT_EQ(ir.right, robot.run([] { return GetSystemMetrics(SM_CXICON); }));
    EXPECT_EQ(ir.bottom, robot.run([] { return GetSystemMetrics(SM_CYICON); }));
    // Counts pixels whose low byte is under 0x80 in one screenshot, leaving out points that fall
    // off the screen.
    auto dark = [&](HWND h) {
        RECT rc = robot.client_rect(h);
        POINT origin = robot.client_to_screen(h, 0, 0);
        display::Pixmap screen = robot.screenshot();
        int n = 0;
        for (int x = origin.x; x < origin.x + rc.right; ++x)
            for (int y = origin.y; y < origin.y + rc.bottom; ++y)
                if (screen.inside(x, y) && (screen.at(x, y) & 0xFF) < 0x80) ++n;
        return n;
    };
    int before = dark(text);
    EXPECT_GT(before, 10);
    robot.run([=] {
        SetWindowText(text, "");
        return 0;
    });
    robot.idle();
    EXPECT_EQ(dark(text), 0);
    // The control with wrapped, centred text must have drawn something too.
    EXPECT_GT(dark(robot.find_child(host, 5)), 10);
    EXPECT_EQ(robot.send(text, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

}  // namespace
