// The tool bar on a screen of 3/2 and 2 device pixels a logical one: each button keeps its
// place and size in logical pixels, and its picture is drawn for the device's size, not made of
// the 96-dot-per-inch pixels repeated.
#include "program_fixture.h"

namespace display {
void PrintTo(const Scale& s, std::ostream* os) { *os << s.numerator << "/" << s.denominator; }
}  // namespace display

namespace {

class ScaledToolbar : public ProgramFixture, public ::testing::WithParamInterface<display::Scale> {
protected:
    ScaledToolbar() : ProgramFixture(640, 480, 0, false) {
        robot.display().set_scale(GetParam());
        start();
    }
};

TEST_P(ScaledToolbar, each_picture_is_drawn_for_the_device_and_not_repeated_from_its_pixels) {
    display::Scale scale = GetParam();
    robot.idle();
    display::Pixmap screen = robot.screenshot();
    for (int b = 0; b < TOOL_BUTTONS; ++b) {
        SCOPED_TRACE(b);
        HWND button = tool_button(ToolButton(b));
        RECT r = robot.window_rect(button);
        ASSERT_EQ(r.right - r.left, 24);
        ASSERT_EQ(r.bottom - r.top, 22);
        display::IRect device = scale.device(display::IRect{r.left, r.top, r.right, r.bottom});
        // The outline is at the button's device edges.
        EXPECT_EQ(screen.at(device.left, device.top), 0x000000u);
        EXPECT_EQ(screen.at(device.right - 1, device.bottom - 1), 0x000000u);
        // A repeated picture has every device pixel the colour of the first of its logical one.
        int differing = 0;
        for (int y = device.top; y < device.bottom; ++y)
            for (int x = device.left; x < device.right; ++x)
                differing += screen.at(x, y) != screen.at(scale.device(scale.logical(x)), scale.device(scale.logical(y)));
        EXPECT_GE(differing, 8) << "of " << device.width() * device.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledToolbar, ::testing::Values(display::Scale{3, 2}, display::Scale{2, 1}),
                         [](const auto& info) { return info.param.numerator == 3 ? std::string("three_halves") : std::string("double"); });

}  // namespace
