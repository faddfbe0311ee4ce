// The 64 and 128 pixel icons are drawn for their size, not the 32 pixel picture scaled up.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../desktop/icon_drawing.h"

namespace {

class LargeIcon : public ::testing::TestWithParam<int> {};

TEST_P(LargeIcon, is_drawn_at_its_own_pixels_with_frame_backing_and_labels) {
    int size = GetParam();
    std::vector<bool> opaque;
    display::Pixmap icon = DrawLargeIcon(size, &opaque);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);

    // A picture scaled from 32 pixels has blocks of one colour; this one has lines a pixel wide.
    int scale = size / 32;
    int mixed = 0;
    for (int y = 0; y < size; y += scale)
        for (int x = 0; x < size; x += scale)
            for (int i = 0; i < scale * scale; ++i)
                if (icon.at(x + i % scale, y + i / scale) != icon.at(x, y)) {
                    ++mixed;
                    break;
                }
    EXPECT_GT(mixed, size) << "blocks that hold more than one colour";

    EXPECT_FALSE(opaque[0]) << "the corner lets the desktop through";
    int margin = size / 32;
    EXPECT_EQ(icon.at(margin, size / 2), 0x000000u) << "the black frame";
    long white = std::count(icon.pixels.begin(), icon.pixels.end(), 0xFFFFFFu);
    EXPECT_GT(white, long(size) * size / 5) << "the white labels";
    EXPECT_EQ(icon.at(margin + size / 64 + 1, margin + size / 64 + 1), 0xC0C0C0u) << "the grey backing";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeIcon, ::testing::Values(64, 128));

}  // namespace
