// Object lifetimes: stock objects, selection, deletion, counts and bad handles.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "canvas.h"

namespace {

// Creates pens, brushes, fonts, bitmaps and contexts through the GDI calls and checks, by return
// value and by the totals of gdi::live_objects and gdi::free_percent, what selecting and deleting
// did to them. Those totals are state shared between the tests, so a test compares with a snapshot
// or deletes what it made. The order that matters throughout is create, select, select out or drop
// the context, then delete. The later tests turn to the contexts themselves: what an information
// context refuses, and how memory contexts hold bitmaps.
TEST(Objects, handles_start_above_the_system_colour_values) {
    // Windows lets a small system colour number stand where a brush handle is expected, so a real
    // handle has to stay clear of that range. A stock object and a created one are both held to
    // the 0x40 floor.
    EXPECT_GE(WORD(GetStockObject(WHITE_BRUSH)), 0x40);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    EXPECT_GE(WORD(pen), 0x40);
    DeleteObject(pen);
}

TEST(Objects, stock_objects_are_permanent_and_not_counted) {
    gdi::ObjectCounts before = gdi::live_objects();
    for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                      BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                      DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
        HGDIOBJ object = GetStockObject(index);
        ASSERT_TRUE(object) << index;
        // Deleting a stock object reports success yet changes nothing: the same index must still
        // give the same handle afterwards.
        EXPECT_TRUE(DeleteObject(object)) << index;
        EXPECT_EQ(GetStockObject(index), object) << index;
    }
    EXPECT_EQ(gdi::live_objects().total(), before.total());
    // Index 9 is a gap inside the range, between NULL_PEN at 8 and OEM_FIXED_FONT at 10; -1 and
    // 100 lie outside it.
    EXPECT_FALSE(GetStockObject(9));
    EXPECT_FALSE(GetStockObject(-1));
    EXPECT_FALSE(GetStockObject(100));
}

TEST(Objects, stock_brush_colours) {
    Canvas canvas(6, 1);
    // All five are greys, so the comparison does not depend on COLORREF keeping red in its low
    // byte while the pixels keep it in the high one.
    const std::pair<int, uint32_t> brushes[] = {{WHITE_BRUSH, 0xFFFFFF}, {LTGRAY_BRUSH, 0xC0C0C0},
                                                {GRAY_BRUSH, 0x808080},  {DKGRAY_BRUSH, 0x404040},
                                                {BLACK_BRUSH, 0x000000}};
    for (auto [index, color] : brushes) {
        RECT one{0, 0, 1, 1};
        FillRect(canvas.dc, &one, HBRUSH(GetStockObject(index)));
        EXPECT_EQ(canvas.at(0, 0), color) << index;
    }
}

TEST(Objects, new_context_has_the_default_state) {
    Canvas canvas(2, 2);
    // Selecting hands back the object it replaces, which is how the defaults of a fresh context
    // become visible here.
    EXPECT_EQ(SelectObject(canvas.dc, HPEN(GetStockObject(WHITE_PEN))), HPEN(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(SelectObject(canvas.dc, HBRUSH(GetStockObject(BLACK_BRUSH))), HBRUSH(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(SelectObject(canvas.dc, HFONT(GetStockObject(ANSI_VAR_FONT))), HFONT(GetStockObject(SYSTEM_FONT)));
    EXPECT_EQ(GetTextColor(canvas.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(canvas.dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
    // MoveTo returns the old position with x in the low word and y in the high word, so 0 means
    // the pen started at (0, 0).
    EXPECT_EQ(MoveTo(canvas.dc, 1, 1), 0u);
}

TEST(Objects, select_returns_the_previous_object_of_its_kind) {
    Canvas canvas(2, 2);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HPEN blue = CreatePen(PS_DASH, 1, RGB(0, 0, 255));
    HPEN original = SelectObject(canvas.dc, red);
    EXPECT_EQ(SelectObject(canvas.dc, blue), red);
    EXPECT_EQ(HPEN(SelectObject(canvas.dc, HGDIOBJ(red))), blue) << "through the generic overload too";
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_EQ(HBRUSH(SelectObject(canvas.dc, HGDIOBJ(brush))), HBRUSH(GetStockObject(WHITE_BRUSH)));
    // The handle value is live but belongs to a brush, so the lookup has to check the kind and not
    // just whether the value is in use.
    EXPECT_FALSE(SelectObject(canvas.dc, HPEN(WORD(brush)))) << "a brush is not a pen";
    // The red pen and the brush are still selected at this point; both must be replaced before the
    // deletes below can succeed.
    SelectObject(canvas.dc, original);
    SelectObject(canvas.dc, HBRUSH(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(blue));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(Objects, delete_refuses_a_selected_object_until_it_is_selected_out) {
    Canvas canvas(2, 2);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HBRUSH old = SelectObject(canvas.dc, brush);
    EXPECT_FALSE(DeleteObject(brush));
    // An absolute count, not a difference from a snapshot: it holds only if no other brush is
    // alive when the test runs. Stock brushes do not add to it.
    EXPECT_EQ(gdi::live_objects().brushes, 1);
    SelectObject(canvas.dc, old);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(gdi::live_objects().brushes, 0);
}

TEST(Objects, releasing_a_context_lets_go_of_its_selections) {
    HFONT font;
    {
        // The inner scope ends the context while the font is still selected into it, with no
        // select-out first.
        Canvas canvas(2, 2);
        LOGFONT logfont{};
        logfont.lfHeight = 14;
        font = CreateFontIndirect(&logfont);
        SelectObject(canvas.dc, font);
        EXPECT_FALSE(DeleteObject(font));
    }
    EXPECT_TRUE(DeleteObject(font)) << "the font lives on after its context, and can then go";
}

TEST(Objects, counts_show_a_leak_and_its_repair) {
    gdi::ObjectCounts start = gdi::live_objects();
    HPEN pen = CreatePen(PS_SOLID, 3, 0);
    HBRUSH brush = CreateSolidBrush(0);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    HDC memory = CreateCompatibleDC(HDC());
    LOGFONT logfont{};
    HFONT font = CreateFontIndirect(&logfont);
    gdi::ObjectCounts during = gdi::live_objects();
    EXPECT_EQ(during.pens, start.pens + 1);
    EXPECT_EQ(during.brushes, start.brushes + 1);
    // One more, not two: the bitmap that the new memory context starts with must not show up in
    // the count.
    EXPECT_EQ(during.bitmaps, start.bitmaps + 1);
    EXPECT_EQ(during.fonts, start.fonts + 1);
    EXPECT_EQ(during.dcs, start.dcs + 1);
    // The result is unsigned, so only the upper bound of a percentage needs a check: at most 100.
    EXPECT_LT(gdi::free_percent(), 100u + 1);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteObject(font);
    DeleteDC(memory);
    EXPECT_EQ(gdi::live_objects().total(), start.total());
}

TEST(Objects, free_percent_falls_as_objects_are_made) {
    unsigned before = gdi::free_percent();
    std::vector<HBRUSH> brushes;
    // The figure is a whole percentage, so a single brush might not move it; 2000 live ones must
    // bring it down by at least one.
    for (int i = 0; i < 2000; ++i) brushes.push_back(CreateSolidBrush(RGB(i, 0, 0)));
    EXPECT_LT(gdi::free_percent(), before);
    for (HBRUSH b : brushes) DeleteObject(b);
    EXPECT_EQ(gdi::free_percent(), before);
}

TEST(Objects, invalid_and_deleted_handles_fail_quietly) {
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    ASSERT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen)) << "deleted twice";
    Canvas canvas(2, 2);
    EXPECT_FALSE(SelectObject(canvas.dc, pen));
    // The black pen coming back proves that the stale handle did not displace the default
    // selection.
    EXPECT_EQ(SelectObject(canvas.dc, HPEN(GetStockObject(WHITE_PEN))), HPEN(GetStockObject(BLACK_PEN)))
        << "the failed select changed nothing";
    EXPECT_FALSE(DeleteObject(HGDIOBJ()));
    EXPECT_FALSE(DeleteObject(HGDIOBJ(0xFFFF)));
    EXPECT_FALSE(DeleteObject(HGDIOBJ(WORD(canvas.dc)))) << "a context is not an object";
    EXPECT_EQ(GetObject(pen, sizeof(LOGPEN), nullptr), 0);
    EXPECT_FALSE(CreatePen(42, 1, 0));
    EXPECT_FALSE(CreateFontIndirect(nullptr));

    // A value that no call here has returned as a context. Each function given it must answer with
    // its own failure value, FALSE, 0 or nullptr; BitBlt is tried with it as destination and then
    // as source.
    HDC bogus(0x5555);
    EXPECT_FALSE(Rectangle(bogus, 0, 0, 1, 1));
    EXPECT_FALSE(Ellipse(bogus, 0, 0, 1, 1));
    EXPECT_FALSE(LineTo(bogus, 1, 1));
    EXPECT_FALSE(TextOut(bogus, 0, 0, "x", 1));
    EXPECT_EQ(GetTextExtent(bogus, "x", 1), 0u);
    TEXTMETRIC metrics;
    EXPECT_FALSE(GetTextMetrics(bogus, &metrics));
    EXPECT_FALSE(BitBlt(bogus, 0, 0, 1, 1, canvas.dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(canvas.dc, 0, 0, 1, 1, bogus, 0, 0, SRCCOPY));
    EXPECT_FALSE(DeleteDC(bogus));
    EXPECT_FALSE(gdi::release_pixmap_dc(bogus));
    EXPECT_FALSE(SelectObject(bogus, HPEN(GetStockObject(BLACK_PEN))));
    EXPECT_EQ(GetDeviceCaps(bogus, HORZRES), 0);
    EXPECT_EQ(SetBkMode(bogus, OPAQUE), 0);
    // SetBkMode normally returns the previous mode, which is never 0, so 0 is a clear failure. The
    // mode must also stay as it was.
    EXPECT_EQ(SetBkMode(canvas.dc, 7), 0) << "no such mode";
    EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
    EXPECT_EQ(gdi::dc_target(bogus), nullptr);
}

TEST(Objects, get_object_describes_pens_fonts_and_bitmaps) {
    HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
    LOGPEN logpen{};
    EXPECT_EQ(GetObject(pen, sizeof logpen, &logpen), int(sizeof logpen));
    EXPECT_EQ(logpen.lopnStyle, PS_DASH);
    EXPECT_EQ(logpen.lopnWidth.x, 3);
    EXPECT_EQ(logpen.lopnColor, RGB(1, 2, 3));

    LOGFONT asked{};
    asked.lfHeight = -11;
    asked.lfWeight = FW_BOLD;
    std::strcpy(asked.lfFaceName, "Helv");
    HFONT font = CreateFontIndirect(&asked);
    LOGFONT told{};
    EXPECT_EQ(GetObject(font, sizeof told, &told), int(sizeof told));
    // The font is described as it was asked for: the negative height, which requests a character
    // height, comes back unconverted.
    EXPECT_EQ(told.lfHeight, -11);
    EXPECT_STREQ(told.lfFaceName, "Helv");

    HBITMAP bitmap = CreateBitmap(17, 3, 1, 1, nullptr);
    BITMAP description{};
    EXPECT_EQ(GetObject(bitmap, sizeof description, &description), int(sizeof description));
    EXPECT_EQ(description.bmWidth, 17);
    EXPECT_EQ(description.bmHeight, 3);
    // 17 pixels at one bit each need 3 bytes, and rounding up to a whole 16-bit word gives 4.
    EXPECT_EQ(description.bmWidthBytes, 4) << "rows padded to 16 bits";
    EXPECT_EQ(description.bmBitsPixel, 1);
    EXPECT_EQ(GetObject(bitmap, 4, &description), 4) << "no more than the buffer holds";

    DeleteObject(pen);
    DeleteObject(font);
    DeleteObject(bitmap);
}

TEST(Contexts, information_context_measures_but_does_not_draw) {
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_TRUE(ic);
    EXPECT_EQ(GetDeviceCaps(ic, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(ic, HORZRES), gdi::screen_width());
    EXPECT_EQ(GetDeviceCaps(ic, BITSPIXEL), 24);
    EXPECT_EQ(GetDeviceCaps(ic, PLANES), 1);
    TEXTMETRIC metrics{};
    EXPECT_TRUE(GetTextMetrics(ic, &metrics));
    EXPECT_GT(metrics.tmHeight, 0);
    EXPECT_GT(LOWORD(GetTextExtent(ic, "abc", 3)), 0);
    EXPECT_FALSE(Rectangle(ic, 0, 0, 5, 5));
    EXPECT_FALSE(TextOut(ic, 0, 0, "abc", 3));
    EXPECT_TRUE(DeleteDC(ic));
    EXPECT_FALSE(DeleteDC(ic));
    // The name in lower case works as well, so device names are matched without regard to case.
    HDC display = CreateDC("display", nullptr, nullptr, nullptr);
    EXPECT_TRUE(display);
    DeleteDC(display);
    EXPECT_FALSE(CreateIC("PRINTER", nullptr, nullptr, nullptr));
    EXPECT_FALSE(CreateIC(nullptr, nullptr, nullptr, nullptr));
}

TEST(Contexts, bitmap_goes_into_one_memory_context_at_a_time) {
    HDC first = CreateCompatibleDC(HDC());
    HDC second = CreateCompatibleDC(HDC());
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 24, nullptr);
    // The bitmap that was in the context is kept, because selecting it back is what frees the
    // other one for the second context.
    HBITMAP start = SelectObject(first, bitmap);
    EXPECT_TRUE(start);
    EXPECT_FALSE(SelectObject(second, bitmap));
    EXPECT_FALSE(DeleteObject(bitmap));
    Canvas canvas(2, 2);
    EXPECT_FALSE(SelectObject(canvas.dc, bitmap)) << "bitmaps go into memory contexts only";
    EXPECT_EQ(SelectObject(first, start), bitmap);
    EXPECT_TRUE(SelectObject(second, bitmap));
    DeleteDC(second);
    EXPECT_TRUE(DeleteObject(bitmap)) << "deleting the context gave the bitmap up";
    DeleteDC(first);
}

TEST(Contexts, memory_context_starts_with_a_one_pixel_monochrome_bitmap) {
    HDC memory = CreateCompatibleDC(HDC());
    // The 24-bit bitmap only pushes the starting one out so that it can be described. Its handle
    // is not stored; selecting the starting bitmap back returns it for deletion.
    HBITMAP start = SelectObject(memory, CreateBitmap(1, 1, 1, 24, nullptr));
    BITMAP description{};
    GetObject(start, sizeof description, &description);
    EXPECT_EQ(description.bmWidth, 1);
    EXPECT_EQ(description.bmHeight, 1);
    EXPECT_EQ(description.bmBitsPixel, 1);
    HBITMAP mine = SelectObject(memory, start);
    DeleteDC(memory);
    EXPECT_TRUE(DeleteObject(mine));
    EXPECT_FALSE(CreateCompatibleDC(HDC(0x4444)));
}

}  // namespace
