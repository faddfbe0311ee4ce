// Screens of 144 and 192 dots per inch: the program sees logical pixels, and the window's
// pixels, kept at the screen's resolution, reach the screen as they are.
#include "x11_test_support.h"

#include <cstdlib>

#include "display/x11/hidpi.h"

namespace x11_test {
namespace {

using display::Event;
using display::IRect;
using display::Scale;

// Follows a screen's density from the resource text to the window: the text gives a dpi, the dpi
// and the screen size give a scale, and the scale converts between logical and device pixels. The
// plain tests pin those conversions down with numbers. The parameterized ones start a server at a
// density, show one small window, and compare what Xlib calls through checker() see in device
// pixels with what the display reports in logical ones.
TEST(XftDpi, is_read_from_the_resource_text) {
    struct Case {
        const char* resources;
        int dpi;
    } cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xft.antialias:\t1\nXft.dpi: 288\nXft.hinting:\t1\n", 288},
        {"Xft.dpi:\t144.5\n", 144},
        {"Xft.dpi:   96", 96},
        {"Xft.dpi:\t99999999999999\n", 100000},
        {"Xft.dpis:\t192\n", 0},
        {"Xft.dpi:\tlarge\n", 0},
        {"Xft.dpi:\t-144\n", 0},
        {"*dpi:\t192\n", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources ? c.resources : "(none)");
        EXPECT_EQ(display::x11::dpi_from_resources(c.resources), c.dpi);
    }
}

// The steps are dpi / 96, cut down to a half below 2 and to a whole from there: 191 stays at 3/2
// and 250 at 2. The screen then caps the result: 288 dpi on 1920 x 1080 asks for 3, which would
// leave 640 x 360, so 2 is taken. Scale 1 is the floor, even on 320 x 200.
TEST(XftDpi, gives_half_steps_from_144_and_whole_ones_from_192_within_the_screen) {
    struct Case {
        int dpi, width, height;
        Scale scale;
    } cases[] = {
        {0, 1920, 1080, {1, 1}},
        {96, 1920, 1080, {1, 1}},
        {143, 1920, 1080, {1, 1}},
        {144, 1920, 1080, {3, 2}},
        {191, 1920, 1080, {3, 2}},
        {192, 1920, 1080, {2, 1}},
        {250, 2560, 1600, {2, 1}},
        {288, 3840, 2160, {3, 1}},
        // Never a program screen below 640 x 480: the largest scale that leaves one.
        {288, 1920, 1080, {2, 1}},
        {100000, 3840, 2160, {4, 1}},
        {192, 1024, 768, {3, 2}},
        {144, 800, 600, {1, 1}},
        {192, 640, 480, {1, 1}},
        {192, 320, 200, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi on " + std::to_string(c.width) + " x " + std::to_string(c.height));
        Scale s = display::x11::scale_for_dpi(c.dpi, c.width, c.height);
        // Cross-multiplied, so that 4/2 would pass for 2/1: the ratio counts, not its form.
        EXPECT_EQ(s.numerator * c.scale.denominator, c.scale.numerator * s.denominator);
    }
}

TEST(ScaleTest, maps_edges_so_that_neighbours_touch_and_every_device_pixel_has_its_owner) {
    Scale half{3, 2};
    // Edges are scaled and rounded down: 3 becomes 4.5, then 4. Rounding down holds below zero
    // too, so -1 becomes -2, not -1.
    EXPECT_EQ(half.device(IRect{0, 1, 2, 3}), (IRect{0, 1, 3, 4}));
    EXPECT_EQ(half.device(-1), -2);
    // The owner of d is the last logical pixel whose device edge is not past d. Device pixel 1
    // belongs to logical 1, whose edge is 1.5 rounded down, although 1 / 1.5 alone would round
    // down to 0.
    for (int d = -6; d < 12; ++d) {
        int owner = half.logical(d);
        EXPECT_LE(half.device(owner), d) << d;
        EXPECT_GT(half.device(owner + 1), d) << d;
    }
    // A cover grows outwards: device edge 5 lies between the edges of logical 3 (4) and 4 (6), so
    // 4 is needed.
    EXPECT_EQ(half.logical_cover(IRect{1, 1, 4, 5}), (IRect{1, 1, 3, 4}));
    Scale whole{2, 1};
    EXPECT_EQ(whole.logical(-1), -1);
    EXPECT_EQ(whole.logical_cover(5), 3);
}

struct Screen {
    const char* name;
    const char* resources;
    const char* size;
    Scale scale;
    IRect native_on_screen;  // of the window below, in device pixels
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class HiDpiTest : public X11Test, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        X11Test::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself before it starts a server.
        if (IsSkipped()) return;
        start(GetParam().resources, GetParam().size);
    }

    // A frame of 200 x 150 with borders of 4 and a top of 24, all in logical pixels.
    display::SurfaceSpec small_window() {
        display::SurfaceSpec request = main_window_spec("Small");
        request.frame = {10, 10, 210, 160};
        request.native = {14, 34, 206, 156};
        return request;
    }
};

TEST_P(HiDpiTest, screen_is_measured_in_program_pixels) {
    EXPECT_EQ(screen->scale(), GetParam().scale);
    EXPECT_EQ(screen->screen_width(), 640);
    EXPECT_EQ(screen->screen_height(), 480);
}

TEST_P(HiDpiTest, windows_are_placed_at_their_device_place_and_show_their_pixels_as_they_are) {
    Scale scale = GetParam().scale;
    display::SurfaceId id = show(small_window());
    ::Window window = window_named("Small");
    ASSERT_NE(window, 0u);
    XWindowAttributes attributes{};
    XGetWindowAttributes(checker(), window, &attributes);
    EXPECT_EQ((IRect{attributes.x, attributes.y, attributes.x + attributes.width, attributes.y + attributes.height}),
              GetParam().native_on_screen);

    // The frame's pixels at device resolution, each a colour of its own.
    display::Pixmap pixels(scale.device(200), scale.device(150));
    // With y below 1024 the two coordinates share no bits, so a shifted or stretched picture
    // cannot match by chance.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) pixels.set(x, y, uint32_t(x << 10 | y));
    // The pixmap is in device pixels, but the dirty rectangle is in logical ones.
    screen->present(id, pixels, {0, 0, 200, 150});
    IRect native = GetParam().native_on_screen;
    // Where the native area starts inside the frame's pixels: (6, 36) at 3/2.
    int dx = scale.device(4), dy = scale.device(24);
    EXPECT_TRUE(settles([&] { return screen_pixel(native.left, native.top) == pixels.at(dx, dy); }));
    for (auto [x, y] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 3}})
        EXPECT_EQ(screen_pixel(native.left + x, native.top + y), pixels.at(dx + x, dy + y)) << x << ", " << y;
    EXPECT_EQ(screen_pixel(native.right - 1, native.bottom - 1),
              pixels.at(native.width() - 1 + dx, native.height() - 1 + dy));
}

TEST_P(HiDpiTest, pointer_and_configure_come_back_in_program_pixels) {
    Scale scale = GetParam().scale;
    display::SurfaceId id = show(small_window());
    ASSERT_EQ(std::system("xdotool mousemove 101 201 click 1"), 0);
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == Event::Type::ButtonUp; }));
    // The logical pixel under device pixel (101, 201), from the frame's corner at (10, 10).
    EXPECT_EQ(events.back().x, scale.logical(101) - 10);
    EXPECT_EQ(events.back().y, scale.logical(201) - 10);

    XMoveResizeWindow(checker(), window_named("Small"), 200, 100, 300, 200);
    XSync(checker(), False);
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == Event::Type::Configure; }));
    EXPECT_EQ(events.back().surface, id);
    // The frame around a native area from the logical pixel of (200, 100), as large as covers
    // 300 x 200 device pixels.
    int left = scale.logical(200) - 4, top = scale.logical(100) - 24;
    // At scale 2 this is {96, 26, 254, 154}: the area at (100, 50) measures 150 x 100, plus
    // borders of 8 across and 28 down.
    EXPECT_EQ(events.back().rect,
              (IRect{left, top, left + 8 + scale.logical_cover(300), top + 28 + scale.logical_cover(200)}));
}

// Both sizes divide to 640 x 480, and the last rectangle is small_window()'s native area times the
// scale: 14, 34, 206, 156 give 21, 51, 309, 234 at 3/2.
INSTANTIATE_TEST_SUITE_P(
    Screens, HiDpiTest,
    ::testing::Values(Screen{"dpi_144", "Xft.dpi:\t144\n", "960x720x24", {3, 2}, {21, 51, 309, 234}},
                      Screen{"dpi_192", "Xft.dpi:\t192\n", "1280x960x24", {2, 1}, {28, 68, 412, 312}}));

}  // namespace
}  // namespace x11_test
