// Window contexts on a screen of more dots an inch: the program draws in logical pixels, the
// context maps them onto device pixels, and text is rasterized at the device's size.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi/gdi_internal.h"
#include "gdi/profile.h"

namespace {

using display::IRect;
using display::Scale;

constexpr Scale three_halves{3, 2};

// A window's pixels at device resolution under a context of `width` x `height` logical pixels.
struct ScaledCanvas {
    Scale scale;
    display::Pixmap pixels;
    HDC dc;
    ScaledCanvas(int width, int height, Scale s)
        : scale(s), pixels(s.device(width), s.device(height), 0xFFFFFF),
          dc(gdi::create_pixmap_dc(&pixels, 0, 0, display::Region({0, 0, width, height}), s)) {}
    ~ScaledCanvas() { gdi::release_pixmap_dc(dc); }

    IRect ink() const {
        IRect box;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (pixels.at(x, y) != 0xFFFFFF) box = box.unite({x, y, x + 1, y + 1});
        return box;
    }
};

TEST(ScaledDevice, logical_rectangles_cover_their_device_pixels_and_meet_without_gap_or_overlap) {
    ScaledCanvas canvas(6, 2, three_halves);
    RECT left{0, 0, 3, 2}, right{3, 0, 5, 2};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(canvas.dc, &left, red);
    FillRect(canvas.dc, &right, blue);
    DeleteObject(red);
    DeleteObject(blue);
    // Logical columns 0-2 are device columns 0-3, 3-4 are 4-6; row 1 ends at device row 3.
    for (int y = 0; y < 3; ++y) {
        std::string row;
        for (int x = 0; x < canvas.pixels.width; ++x) {
            uint32_t p = canvas.pixels.at(x, y);
            row += p == 0xFF0000 ? 'r' : p == 0x0000FF ? 'b' : p == 0xFFFFFF ? '.' : '?';
        }
        EXPECT_EQ(row, "rrrrbbb..") << y;
    }
    // A logical pixel reads as its device pixels.
    EXPECT_EQ(GetPixel(canvas.dc, 4, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(canvas.dc, 5, 1), RGB(255, 255, 255));
}

TEST(ScaledDevice, text_is_measured_as_on_any_screen_and_drawn_at_the_device_size) {
    gdi::set_screen_size(1280, 720);
    ScaledCanvas plain(40, 30, Scale{}), fine(40, 30, three_halves);
    for (ScaledCanvas* canvas : {&plain, &fine}) {
        SetBkMode(canvas->dc, TRANSPARENT);
        ASSERT_TRUE(TextOut(canvas->dc, 4, 2, "Hg", 2));
    }
    EXPECT_EQ(GetTextExtent(plain.dc, "Hg", 2), GetTextExtent(fine.dc, "Hg", 2));
    TEXTMETRIC plainMetrics{}, fineMetrics{};
    GetTextMetrics(plain.dc, &plainMetrics);
    GetTextMetrics(fine.dc, &fineMetrics);
    EXPECT_EQ(plainMetrics.tmHeight, fineMetrics.tmHeight);

    IRect small = plain.ink(), large = fine.ink();
    ASSERT_FALSE(small.empty());
    ASSERT_FALSE(large.empty());
    double tall = double(large.height()) / small.height(), wide = double(large.width()) / small.width();
    EXPECT_GE(tall, 1.35) << small.height() << " and " << large.height();
    EXPECT_LE(tall, 1.65) << small.height() << " and " << large.height();
    EXPECT_GE(wide, 1.3);
    EXPECT_LE(wide, 1.7);
    // Not the small letters enlarged: the same place of the enlarged pixels differs often.
    int inked = 0, differing = 0;
    for (int y = 0; y < fine.pixels.height; ++y)
        for (int x = 0; x < fine.pixels.width; ++x) {
            uint32_t enlarged = plain.pixels.at(three_halves.logical(x), three_halves.logical(y));
            uint32_t drawn = fine.pixels.at(x, y);
            if (drawn == 0xFFFFFF && enlarged == 0xFFFFFF) continue;
            ++inked;
            differing += drawn != enlarged;
        }
    EXPECT_GT(differing * 4, inked) << differing << " of " << inked;
    gdi::set_screen_size(640, 480);
}

// An ellipse is computed at the device's resolution: it fills the device pixels of its box
// and is rounder than its 96-dot-per-inch rows doubled.
TEST(ScaledDevice, an_ellipse_is_drawn_at_the_device_resolution_inside_its_box) {
    Scale twice{2, 1};
    ScaledCanvas plain(16, 16, Scale{}), fine(16, 16, twice);
    for (ScaledCanvas* canvas : {&plain, &fine}) ASSERT_TRUE(Ellipse(canvas->dc, 1, 1, 15, 15));
    EXPECT_EQ(plain.ink(), (IRect{1, 1, 15, 15}));
    EXPECT_EQ(fine.ink(), twice.device(IRect{1, 1, 15, 15}));
    int differing = 0;
    for (int y = 0; y < fine.pixels.height; ++y)
        for (int x = 0; x < fine.pixels.width; ++x)
            differing += fine.pixels.at(x, y) != plain.pixels.at(twice.logical(x), twice.logical(y));
    EXPECT_GT(differing, 8);
    // The outline is a logical pixel wide: two device pixels at the top of the shape.
    int centre = twice.device(8);
    EXPECT_EQ(fine.pixels.at(centre, twice.device(1)), 0x000000u);
    EXPECT_EQ(fine.pixels.at(centre, twice.device(1) + 1), 0x000000u);
    EXPECT_EQ(fine.pixels.at(centre, twice.device(1) + 2), 0xFFFFFFu);
}

// The clip is logical too: text cut by it ends at the device pixels of the clip's edge.
TEST(ScaledDevice, text_keeps_to_the_clip) {
    ScaledCanvas fine(40, 30, three_halves);
    IntersectClipRect(fine.dc, 0, 0, 9, 30);
    TextOut(fine.dc, 2, 2, "WWWW", 4);
    IRect ink = fine.ink();
    ASSERT_FALSE(ink.empty());
    EXPECT_LE(ink.right, three_halves.device(9));
    EXPECT_GT(ink.right, three_halves.device(8));
}

}  // namespace
