// The standard tool button faces: a raised, a pressed and a focused look of eight pictures.
#include <bttncur.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "display/pixmap.h"
#include "gdi/gdi_internal.h"

namespace {

// One face drawn alone into a 24 x 22 pixmap.
display::Pixmap face(int image, int state) {
    // The fill colour marks pixels that the drawing left alone. The test for unknown images and
    // states expects it in every pixel.
    display::Pixmap pixels(24, 22, 0x123456);
    HDC dc = gdi::create_pixmap_dc(&pixels, 0, 0, display::Region({0, 0, 24, 22}));
    UITOOLBUTTONDRAW(dc, 0, 0, 24, 22, 0, 0, 0, WORD(image), WORD(state));
    // The device context draws into this local pixmap, so it is released before the pixmap leaves
    // the function.
    gdi::release_pixmap_dc(dc);
    return pixels;
}

// The picture area: inside the bevel and the focus rectangle.
bool same_picture(const display::Pixmap& a, int ax, int ay, const display::Pixmap& b, int bx, int by) {
    // x runs from 3 to 19 and y from 3 to 17. An offset of 1 reads at most x 20 and y 18, still
    // inside the 24 x 22 face.
    for (int y = 3; y < 18; ++y)
        for (int x = 3; x < 20; ++x)
            if (a.at(x + ax, y + ay) != b.at(x + bx, y + by)) return false;
    return true;
}

}  // namespace

TEST(ToolButtonFaces, raised_face_has_black_outline_white_top_left_and_grey_bottom_right) {
    for (int image = 0; image < 8; ++image) {
        display::Pixmap up = face(image, COMMANDBUTTON_UP);
        for (int x = 0; x < 24; ++x) {
            // The top and bottom edges are checked over their full width, corners included, while
            // the sides are sampled at one height.
            EXPECT_EQ(up.at(x, 0), 0x000000u) << image;
            EXPECT_EQ(up.at(x, 21), 0x000000u) << image;
        }
        EXPECT_EQ(up.at(0, 10), 0x000000u);
        EXPECT_EQ(up.at(23, 10), 0x000000u);
        // The bevel lies one pixel inside the outline: white in row 1 and column 1, grey in row 20
        // and column 22.
        EXPECT_EQ(up.at(10, 1), 0xFFFFFFu);
        EXPECT_EQ(up.at(1, 10), 0xFFFFFFu);
        EXPECT_EQ(up.at(10, 20), 0x808080u);
        EXPECT_EQ(up.at(22, 10), 0x808080u);
        EXPECT_EQ(up.at(3, 3), 0xC0C0C0u) << "the face is light grey";
    }
}

TEST(ToolButtonFaces, pressed_face_is_sunken_with_the_picture_one_pixel_down_right) {
    for (int image = 0; image < 8; ++image) {
        display::Pixmap up = face(image, COMMANDBUTTON_UP);
        display::Pixmap down = face(image, COMMANDBUTTON_DOWN);
        EXPECT_EQ(down.at(10, 1), 0x808080u) << image;
        EXPECT_EQ(down.at(1, 10), 0x808080u) << image;
        EXPECT_EQ(down.at(10, 20), 0xC0C0C0u) << "no shadow at the bottom when pressed";
        EXPECT_TRUE(same_picture(up, 0, 0, down, 1, 1)) << image;
        // Without this check a face of one flat colour would pass the shifted comparison as well.
        EXPECT_FALSE(same_picture(up, 0, 0, down, 0, 0)) << image;
    }
}

TEST(ToolButtonFaces, focused_face_is_the_raised_face_with_a_dotted_rectangle) {
    for (int image = 0; image < 8; ++image) {
        display::Pixmap up = face(image, COMMANDBUTTON_UP);
        display::Pixmap focus = face(image, COMMANDBUTTON_FOCUS);
        int differing = 0;
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 24; ++x)
                if (up.at(x, y) != focus.at(x, y)) {
                    ++differing;
                    EXPECT_EQ(focus.at(x, y), 0x000000u);
                    // The rectangle's lines are columns 2 and 20 and rows 2 and 18, so a change
                    // inside the picture or on the bevel fails here.
                    EXPECT_TRUE(x == 2 || x == 20 || y == 2 || y == 18) << x << "," << y;
                }
        // The outline from (2, 2) to (20, 18) has 68 pixels. Every second one would be 34, and
        // pixels that are black already do not count as differing.
        EXPECT_GT(differing, 20) << image;
    }
}

TEST(ToolButtonFaces, every_image_shows_a_picture_of_its_own) {
    for (int a = 0; a < 8; ++a) {
        display::Pixmap fa = face(a, COMMANDBUTTON_UP);
        // The blank state goes in place of the raised one and gives a face to compare against,
        // which proves that a picture is there at all.
        display::Pixmap blank = face(a, BUTTONGROUP_BLANK);
        EXPECT_FALSE(same_picture(fa, 0, 0, blank, 0, 0)) << a;
        // Starting at a + 1 compares each pair once, 28 pairs for eight images.
        for (int b = a + 1; b < 8; ++b)
            EXPECT_FALSE(same_picture(fa, 0, 0, face(b, COMMANDBUTTON_UP), 0, 0)) << a << " " << b;
    }
}

TEST(ToolButtonFaces, unknown_image_or_state_draws_nothing) {
    // Each pair has one wrong value: image 8 is one past the last, and state 5 follows the states
    // 2 to 4.
    for (auto [image, state] : {std::pair{8, 2}, std::pair{0, 5}}) {
        display::Pixmap pixels = face(image, state);
        for (uint32_t p : pixels.pixels) ASSERT_EQ(p, 0x123456u);
    }
}

// A sheet of all faces: images across, states 2, 3 and 4 down, written where
// QUORVANE_FACES_PNG names a file, for a person who wants to look at them.
TEST(ToolButtonFaces, sheet_of_all_faces) {
    // Cells of 28 x 26 leave 4 pixels between faces, and the extra 4 closes the right and bottom
    // margins, which makes 228 x 82.
    display::Pixmap sheet(8 * 28 + 4, 3 * 26 + 4, 0xC0C0C0);
    HDC dc = gdi::create_pixmap_dc(&sheet, 0, 0, display::Region({0, 0, sheet.width, sheet.height}));
    for (int state = 2; state <= 4; ++state)
        for (int image = 0; image < 8; ++image)
            EXPECT_TRUE(UITOOLBUTTONDRAW(dc, 4 + image * 28, 4 + (state - 2) * 26, 24, 22, 0, 0, 0,
                                         WORD(image), WORD(state)));
    gdi::release_pixmap_dc(dc);
    EXPECT_EQ(sheet.at(4, 4), 0x000000u);
    if (const char* path = std::getenv("QUORVANE_FACES_PNG")) { EXPECT_TRUE(display::write_png(sheet, path)); }
}
