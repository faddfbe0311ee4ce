// The icons from 48 pixels up are drawn for their size, not the 32 pixel picture scaled up;
// the label file has an icon of its own; both have a scalable form with the same shapes.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../desktop/icon_drawing.h"

namespace {

class LargeIcon : public ::testing::TestWithParam<int> {};

TEST_P(LargeIcon, is_drawn_at_its_own_pixels_with_frame_backing_and_labels) {
    int size = GetParam();
    std::vector<bool> opaque;
    display::Pixmap icon = DrawIcon(ApplicationIcon(size), size, &opaque);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);

    // A picture scaled from 32 pixels has blocks of one colour; this one has lines a pixel
    // wide, also where its size is no whole multiple of 32.
    int scale = std::max(2, size / 32);
    int mixed = 0;
    for (int y = 0; y + scale <= size; y += scale)
        for (int x = 0; x + scale <= size; x += scale)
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
    int unit = std::max(1, size / 64);
    EXPECT_EQ(icon.at(margin + unit + 1, margin + unit + 1), 0xC0C0C0u) << "the grey backing";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeIcon, ::testing::Values(48, 64, 128));

class FileIcon : public ::testing::TestWithParam<int> {};

// A sheet standing up, white, edged in black, the desktop around it, a label on it.
TEST_P(FileIcon, is_a_sheet_with_labels_unlike_the_programs_icon) {
    int size = GetParam();
    std::vector<bool> opaque, programOpaque;
    display::Pixmap icon = DrawIcon(LabelFileIcon(size), size, &opaque);
    display::Pixmap program = DrawIcon(ApplicationIcon(size), size, &programOpaque);
    EXPECT_NE(icon.pixels, program.pixels);
    EXPECT_FALSE(opaque[size_t(size / 2)]) << "above the sheet";
    EXPECT_FALSE(opaque[size_t(size / 2) * size]) << "left of the sheet";
    EXPECT_EQ(icon.at(size * 5 / 32, size / 2), 0x000000u) << "the sheet's edge";
    long white = std::count(icon.pixels.begin(), icon.pixels.end(), 0xFFFFFFu);
    EXPECT_GT(white, long(size) * size / 4) << "the paper";
    EXPECT_NE(std::find(icon.pixels.begin(), icon.pixels.end(), 0x000080u), icon.pixels.end()) << "a label's first line";
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileIcon, ::testing::Values(32, 48, 64, 128));

TEST(ScalableIcon, holds_every_shape_in_its_own_units) {
    for (const auto& shapes : {ApplicationIcon(128), LabelFileIcon(128)}) {
        std::string svg = IconSvg(shapes, 128);
        EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">", 0),
                  0u);
        size_t rects = 0;
        for (size_t at = 0; (at = svg.find("<rect ", at)) != std::string::npos; ++at) ++rects;
        EXPECT_EQ(rects, shapes.size());
        const IconShape& first = shapes.front();
        char drawn[120];
        std::snprintf(drawn, sizeof drawn, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#%06X\"/>", first.left,
                      first.top, first.right - first.left, first.bottom - first.top, unsigned(first.color));
        EXPECT_NE(svg.find(drawn), std::string::npos) << drawn;
        EXPECT_NE(svg.find(" rx=\"4\""), std::string::npos) << "the labels' rounded corners";
        EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    }
}

}  // namespace
