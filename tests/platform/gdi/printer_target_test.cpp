// Where a printer context's page lies on its sheet: as listed, or turned a quarter on a sheet
// that the destination lists standing the other way.
#include <gtest/gtest.h>

#include "gdi/printer/printer_paper.h"

namespace {

int Units(int hundredths) { return int((long(hundredths) * gdi::printer_dpi + 1270) / 2540); }

TEST(PrinterTarget, a_turned_sheet_gives_the_page_its_length_across_and_its_margins_turned_with_it) {
    gdi::PrinterMedia media;
    media.name = "custom_27.86x88.9mm_27.86x88.9mm";
    media.width = 2786, media.length = 8890;
    media.left = 152, media.bottom = 153, media.right = 102, media.top = 584;
    for (bool turned : {false, true}) {
        media.turned = turned;
        gdi::PrinterTarget t = gdi::printer_target(true, "Dymo", media);
        EXPECT_EQ(t.turned, turned);
        EXPECT_EQ(t.media, media.name);
        if (!turned) {
            EXPECT_EQ(t.page_width, Units(2786));
            EXPECT_EQ(t.page_height, Units(8890));
            EXPECT_EQ(t.margin_left, Units(152));
            EXPECT_EQ(t.margin_top, Units(584));
            continue;
        }
        // The page's top along the sheet's left edge: its left is the sheet's bottom.
        EXPECT_EQ(t.page_width, Units(8890));
        EXPECT_EQ(t.page_height, Units(2786));
        EXPECT_EQ(t.margin_left, Units(153));
        EXPECT_EQ(t.margin_top, Units(152));
        EXPECT_EQ(t.margin_right, Units(584));
        EXPECT_EQ(t.margin_bottom, Units(102));
    }
}

}  // namespace
