// A screen of 192 dots per inch: the program sees half the pixels, each shown as a 2 x 2 square.
#include "x11_test_support.h"

#include <cstdlib>

#include "display/x11/hidpi.h"

namespace x11_test {
namespace {

using display::Event;
using display::IRect;

TEST(XftDpi, is_read_from_the_resource_text) {
    struct Case {
        const char* resources;
        int dpi;
    } cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xft.antialias:\t1\nXft.dpi: 288\nXft.hinting:\t1\n", 288},
        {"Xft.dpi:\t144.5\n", 144},
        {"Xft.dpi:   96", 96},
        {"Xft.dpis:\t192\n", 0},
        {"Xft.dpi:\tlarge\n", 0},
        {"*dpi:\t192\n", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources ? c.resources : "(none)");
        EXPECT_EQ(display::x11::dpi_from_resources(c.resources), c.dpi);
    }
}

TEST(XftDpi, scales_by_whole_factors_from_192) {
    EXPECT_EQ(display::x11::scale_for_dpi(0), 1);
    EXPECT_EQ(display::x11::scale_for_dpi(191), 1);
    EXPECT_EQ(display::x11::scale_for_dpi(192), 2);
    EXPECT_EQ(display::x11::scale_for_dpi(250), 2);
    EXPECT_EQ(display::x11::scale_for_dpi(288), 3);
}

class HiDpiTest : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped()) return;
        start("Xft.dpi:\t192\n");
    }

    display::SurfaceSpec small_window() {
        display::SurfaceSpec request = main_window_spec("Small");
        request.frame = {10, 10, 210, 160};
        request.native = {14, 34, 206, 156};
        return request;
    }
};

TEST_F(HiDpiTest, screen_is_measured_in_program_pixels) {
    EXPECT_EQ(screen->screen_width(), 320);
    EXPECT_EQ(screen->screen_height(), 240);
}

TEST_F(HiDpiTest, windows_are_placed_and_drawn_at_twice_the_size) {
    display::SurfaceId id = show(small_window());
    ::Window window = window_named("Small");
    ASSERT_NE(window, 0u);
    XWindowAttributes attributes{};
    XGetWindowAttributes(checker(), window, &attributes);
    EXPECT_EQ((IRect{attributes.x, attributes.y, attributes.x + attributes.width, attributes.y + attributes.height}),
              (IRect{28, 68, 412, 312}));

    display::Pixmap pixels(200, 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) pixels.set(x, y, uint32_t(x << 8 | y));
    screen->present(id, pixels, {0, 0, 200, 150});
    EXPECT_TRUE(settles([&] { return screen_pixel(411, 311) == pixels.at(195, 145); }));
    for (auto [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
        EXPECT_EQ(screen_pixel(28 + dx, 68 + dy), pixels.at(4, 24));
    EXPECT_EQ(screen_pixel(30, 68), pixels.at(5, 24));
    EXPECT_EQ(screen_pixel(411, 311), pixels.at(195, 145));
}

TEST_F(HiDpiTest, pointer_and_configure_come_back_in_program_pixels) {
    display::SurfaceId id = show(small_window());
    ASSERT_EQ(std::system("xdotool mousemove 101 201 click 1"), 0);
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == Event::Type::ButtonUp; }));
    EXPECT_EQ(events.back().x, 50 - 10);
    EXPECT_EQ(events.back().y, 100 - 10);

    XMoveResizeWindow(checker(), window_named("Small"), 200, 100, 300, 200);
    XSync(checker(), False);
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == Event::Type::Configure; }));
    EXPECT_EQ(events.back().surface, id);
    EXPECT_EQ(events.back().rect, (IRect{96, 26, 254, 154}));
}

}  // namespace
}  // namespace x11_test
