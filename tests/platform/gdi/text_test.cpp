// Fonts and text: metrics that describe what is drawn, extents, TextOut and DrawText.
#include <gtest/gtest.h>

#include <cstring>

#include "canvas.h"

namespace {

// The usual canvas fill: neither the default black of text nor the default white behind it, so
// both glyph and background pixels count as changed.
constexpr uint32_t red = 0xFF0000;

// A positive height asks for the whole cell, a negative one for the characters without internal
// leading. Zero for height or width leaves the choice to the font code.
HFONT make_font(int height, int width = 0, BYTE pitchAndFamily = 0, const char* face = "", int weight = FW_NORMAL) {
    LOGFONT logfont{};
    logfont.lfHeight = int16_t(height);
    logfont.lfWidth = int16_t(width);
    logfont.lfWeight = int16_t(weight);
    logfont.lfPitchAndFamily = pitchAndFamily;
    // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator even
    // for a face name that fills the field.
    std::strncpy(logfont.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&logfont);
}

// A canvas with a font selected, given back and deleted at the end.
struct FontCanvas : Canvas {
    HFONT font;
    HFONT previous;
    // The Canvas base is built before the members, so dc exists when the font is selected. The new
    // object owns f from here on, and callers must not delete it.
    FontCanvas(int width, int height, HFONT f, uint32_t fill = red)
        : Canvas(width, height, fill), font(f), previous(SelectObject(dc, f)) {}
    // Runs before the Canvas destructor, while dc is still valid. The earlier font is selected
    // first so that the owned one is no longer in use when it is deleted.
    ~FontCanvas() {
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    TEXTMETRIC metrics() const {
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        return tm;
    }
    // The box of pixels that differ from the fill.
    display::IRect changed(uint32_t fill = red) const {
        display::IRect box;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (at(x, y) != fill) box = box.unite({x, y, x + 1, y + 1});
        return box;
    }
};

// The screen size is shared by the whole process, so it is put back on leaving the scope, even
// when an assertion returns early. It goes back to 640 by 480 rather than to the size before, so
// these objects do not nest.
struct ScreenSize {
    ScreenSize(int width, int height) { gdi::set_screen_size(width, height); }
    ~ScreenSize() { gdi::set_screen_size(640, 480); }
};

TEST(SystemFont, metrics_follow_the_screen_profile) {
    struct Case {
        int width, height, average, cell;
    };
    for (Case c : {Case{640, 480, 7, 16}, Case{800, 600, 7, 16}, Case{1024, 768, 8, 20}, Case{1280, 1024, 8, 20}}) {
        // Declared before the canvas, so the context is created under the new size and is gone
        // before the size is reset.
        ScreenSize screen(c.width, c.height);
        Canvas canvas(2, 2);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
        EXPECT_EQ(tm.tmAveCharWidth, c.average) << c.width;
        EXPECT_EQ(tm.tmHeight, c.cell) << c.width;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_EQ(tm.tmExternalLeading, 0);
        // The high word of an extent is the line height, which has to agree with the metrics.
        EXPECT_EQ(HIWORD(GetTextExtent(canvas.dc, "x", 1)), c.cell);
        LOGFONT described{};
        // The stock font is looked up inside the loop because its description, too, must follow
        // the current screen size.
        GetObject(GetStockObject(SYSTEM_FONT), sizeof described, &described);
        EXPECT_EQ(described.lfHeight, c.cell);
    }
}

TEST(SystemFont, glyphs_stay_inside_the_cell_the_metrics_describe) {
    for (int screen : {640, 1024}) {
        ScreenSize size(screen, 768);
        Canvas canvas(400, 30, red);
        // In opaque mode the background would change the whole cell; transparent mode leaves just
        // the strokes to be tested.
        SetBkMode(canvas.dc, TRANSPARENT);
        // Descenders, accented capitals (0xC9 and 0xC5 in Windows-1252), an underscore and
        // brackets are the shapes likeliest to reach past the cell.
        const char* text = "Hqgjy|\xC9\xC5_[]";
        // Drawn away from the canvas corner, so that strokes reaching left of x = 3 or above y = 4
        // are seen and not cut off by the edge.
        TextOut(canvas.dc, 3, 4, text, int(std::strlen(text)));
        DWORD extent = GetTextExtent(canvas.dc, text, int(std::strlen(text)));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 400; ++x)
                if (canvas.at(x, y) != red) {
                    EXPECT_GE(y, 4);
                    EXPECT_LT(y, 4 + HIWORD(extent));
                    EXPECT_GE(x, 3);
                    EXPECT_LT(x, 3 + LOWORD(extent));
                }
    }
}

TEST(Fonts, fixed_pitch_fonts_have_equal_advances) {
    // An empty face name and an unknown one are included: with no usable name, the pitch asked for
    // has to decide which font is chosen.
    for (const char* face : {"", "Courier", "Terminal", "NoSuchFace"}) {
        FontCanvas canvas(2, 2, make_font(16, 0, FIXED_PITCH, face));
        DWORD narrow = GetTextExtent(canvas.dc, "iiii", 4);
        DWORD wide = GetTextExtent(canvas.dc, "WWWW", 4);
        EXPECT_EQ(LOWORD(narrow), LOWORD(wide)) << face;
        TEXTMETRIC tm = canvas.metrics();
        // Equal average and maximum widths, together with the extent of four average widths, tie
        // the metrics to what is measured.
        EXPECT_EQ(tm.tmAveCharWidth, tm.tmMaxCharWidth) << face;
        EXPECT_EQ(LOWORD(narrow), 4 * tm.tmAveCharWidth) << face;
        EXPECT_EQ(tm.tmPitchAndFamily & 1, 0) << "clear low bit: fixed pitch";
    }
    // The created font only serves to set up the canvas. The stock fonts selected over it need no
    // deleting, and the destructor still releases the created one properly.
    FontCanvas stock(2, 2, make_font(16));
    SelectObject(stock.dc, HFONT(GetStockObject(ANSI_FIXED_FONT)));
    EXPECT_EQ(LOWORD(GetTextExtent(stock.dc, "iiii", 4)), LOWORD(GetTextExtent(stock.dc, "MMMM", 4)));
    SelectObject(stock.dc, HFONT(GetStockObject(SYSTEM_FIXED_FONT)));
    EXPECT_EQ(LOWORD(GetTextExtent(stock.dc, "iiii", 4)), LOWORD(GetTextExtent(stock.dc, "MMMM", 4)));
}

// "Tms Rmn" asked in fixed pitch, as the form's fields ask for it, is still Times: the old
// platform's face names outweigh the pitch, and a 37-character line of address text fits the
// 266 pixels of a field at the width the field font asks (8), where a fixed face would take 296.
TEST(Fonts, raster_face_names_outweigh_the_pitch_asked) {
    for (const char* face : {"Tms Rmn", "Helv"}) {
        FontCanvas canvas(2, 2, make_font(16, 8, FIXED_PITCH, face));
        EXPECT_LT(LOWORD(GetTextExtent(canvas.dc, "iiii", 4)), LOWORD(GetTextExtent(canvas.dc, "WWWW", 4))) << face;
        // The low bit of tmPitchAndFamily reads the other way round from its usual name: set means
        // variable pitch, clear means fixed.
        EXPECT_EQ(canvas.metrics().tmPitchAndFamily & 1, 1) << face;
    }
    FontCanvas field(2, 2, make_font(16, 8, FIXED_PITCH, "Tms Rmn"));
    // Two pixels tighter than the field's 266, so the line fits with a little to spare.
    EXPECT_LE(LOWORD(GetTextExtent(field.dc, "Apartment 12B, 4500 Riverside Parkway", 37)), 264);
    // The upper four bits hold the family; the mask drops the pitch bits below them.
    EXPECT_EQ(field.metrics().tmPitchAndFamily & 0xF0, FF_ROMAN);
}

TEST(Fonts, variable_pitch_fonts_differ_in_width) {
    FontCanvas canvas(2, 2, make_font(16, 0, VARIABLE_PITCH | FF_SWISS, "Helv"));
    EXPECT_LT(LOWORD(GetTextExtent(canvas.dc, "iiii", 4)), LOWORD(GetTextExtent(canvas.dc, "WWWW", 4)));
    EXPECT_EQ(canvas.metrics().tmPitchAndFamily & 1, 1);
    EXPECT_EQ(canvas.metrics().tmPitchAndFamily & 0xF0, FF_SWISS);
}

TEST(Fonts, heights_and_widths_are_honoured) {
    for (const char* face : {"Helv", "Tms Rmn", "Courier"}) {
        for (int height : {8, 12, 13, 16, 20, 24, 36}) {
            FontCanvas cell(2, 2, make_font(height, 0, 0, face));
            EXPECT_EQ(cell.metrics().tmHeight, height) << face;
            FontCanvas character(2, 2, make_font(-height, 0, 0, face));
            TEXTMETRIC tm = character.metrics();
            // For a negative height the size is the cell less its internal leading: asking for -16
            // must give 15 to 17, the tolerance leaving room for rounding.
            EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, height, 1) << face;
        }
        // The old raster faces came in widths of their own: a width asked narrows the face
        // where it is wider, but never widens it.
        int natural = FontCanvas(2, 2, make_font(18, 0, 0, face)).metrics().tmAveCharWidth;
        for (int width : {4, 6, 9, 12}) {
            FontCanvas scaled(2, 2, make_font(18, width, 0, face));
            // With a natural width of 7, for instance, asking for 4, 6, 9 and 12 should give 4, 6,
            // 7 and 7, each within one pixel.
            EXPECT_NEAR(scaled.metrics().tmAveCharWidth, std::min(width, natural), 1) << face << " " << width;
            // Changing the width must not disturb the cell height.
            EXPECT_EQ(scaled.metrics().tmHeight, 18) << face;
        }
    }
    // An outline face is stretched or narrowed to the width asked.
    for (int width : {4, 6, 9, 12}) {
        FontCanvas scaled(2, 2, make_font(18, width, 0, "Liberation Serif"));
        EXPECT_NEAR(scaled.metrics().tmAveCharWidth, width, 1) << width;
    }
    // A height of zero selects the default cell of 12 pixels.
    FontCanvas fallback(2, 2, make_font(0));
    EXPECT_EQ(fallback.metrics().tmHeight, 12);
}

TEST(Fonts, weight_italic_underline_and_strike_out) {
    FontCanvas bold(2, 2, make_font(16, 0, 0, "Helv", FW_BOLD));
    EXPECT_EQ(bold.metrics().tmWeight, FW_BOLD);
    FontCanvas normal(2, 2, make_font(16, 0, 0, "Helv"));
    // The bold face must really be wider when measured, not just carry the weight in its metrics.
    EXPECT_GT(LOWORD(GetTextExtent(bold.dc, "mmmm", 4)), LOWORD(GetTextExtent(normal.dc, "mmmm", 4)));

    LOGFONT logfont{};
    logfont.lfHeight = 20;
    logfont.lfUnderline = 1;
    FontCanvas underlined(60, 24, CreateFontIndirect(&logfont));
    TEXTMETRIC tm = underlined.metrics();
    EXPECT_TRUE(tm.tmUnderlined);
    SetBkMode(underlined.dc, TRANSPARENT);
    // Spaces have no strokes of their own, so black pixels from the baseline down can only be the
    // underline.
    TextOut(underlined.dc, 0, 0, "  ", 2);
    int inked = 0;
    for (int x = 0; x < LOWORD(GetTextExtent(underlined.dc, "  ", 2)); ++x)
        for (int y = tm.tmAscent; y < tm.tmHeight; ++y) inked += underlined.at(x, y) == 0;
    EXPECT_GT(inked, 0) << "spaces are underlined too";

    logfont.lfUnderline = 0;
    logfont.lfItalic = 1;
    logfont.lfStrikeOut = 1;
    FontCanvas slanted(2, 2, CreateFontIndirect(&logfont));
    EXPECT_TRUE(slanted.metrics().tmItalic);
    EXPECT_TRUE(slanted.metrics().tmStruckOut);
}

TEST(TextExtent, width_is_the_sum_of_advances_so_prefixes_place_the_caret) {
    FontCanvas canvas(2, 2, make_font(15, 0, 0, "Tms Rmn"));
    const char* text = "Caret placement: WAVE fi ffl";
    int n = int(std::strlen(text));
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        // The width of the first i characters must equal the sum of their single widths. Kerning
        // in "WAVE" or ligatures in "fi" and "ffl" would break this, and a caret placed by
        // measuring a prefix would then miss its character.
        EXPECT_EQ(LOWORD(GetTextExtent(canvas.dc, text, i)), sum) << i;
        sum += LOWORD(GetTextExtent(canvas.dc, text + i, 1));
    }
    EXPECT_EQ(LOWORD(GetTextExtent(canvas.dc, text, n)), sum);
    // An empty prefix has no width but keeps the line height, whereas a null text gives zero for
    // both halves.
    EXPECT_EQ(HIWORD(GetTextExtent(canvas.dc, text, 0)), 15);
    EXPECT_EQ(GetTextExtent(canvas.dc, nullptr, 3), 0u);
}

TEST(TextOut, draws_in_the_text_colour_inside_the_extent_only) {
    FontCanvas canvas(200, 40, make_font(20, 0, 0, "Helv"));
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(0, 0, 255));
    ASSERT_TRUE(TextOut(canvas.dc, 10, 7, "Hello", 5));
    DWORD extent = GetTextExtent(canvas.dc, "Hello", 5);
    display::IRect box = canvas.changed();
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.left, 10);
    EXPECT_LE(box.right, 10 + LOWORD(extent));
    EXPECT_GE(box.top, 7);
    EXPECT_LE(box.bottom, 7 + HIWORD(extent));
    // Blue is 0x0000FF on the canvas, though RGB(0, 0, 255) is 0xFF0000 as a colour reference.
    // Blended edge pixels would not match, so only fully covered ones count.
    EXPECT_GT(canvas.count(0x0000FF), 10) << "solid strokes are exactly the text colour";
    // Requires ink over more than half the measured width, which a single drawn letter would not
    // reach.
    EXPECT_GT(box.width(), LOWORD(extent) / 2);
}

TEST(TextOut, opaque_fills_the_cell_with_the_background_colour) {
    FontCanvas canvas(100, 30, make_font(16));
    SetBkColor(canvas.dc, RGB(0, 255, 0));
    TextOut(canvas.dc, 4, 5, "ab c", 4);
    DWORD extent = GetTextExtent(canvas.dc, "ab c", 4);
    display::IRect cell{4, 5, 4 + LOWORD(extent), 5 + HIWORD(extent)};
    // The background mode is left at its opaque default, so the changed box must equal the
    // measured cell exactly, including the space between the letters.
    EXPECT_EQ(canvas.changed(), cell);
    EXPECT_EQ(canvas.at(cell.left, cell.top), 0x00FF00u);
    // Right and bottom are exclusive, hence the - 1 to reach the cell's last pixel.
    EXPECT_EQ(canvas.at(cell.right - 1, cell.bottom - 1), 0x00FF00u);
}

TEST(TextOut, count_zero_draws_nothing_and_clip_is_honoured) {
    FontCanvas canvas(60, 20, make_font(16));
    EXPECT_TRUE(TextOut(canvas.dc, 0, 0, "abc", 0));
    EXPECT_EQ(canvas.count(red), 60 * 20);
    // A count of zero succeeds without painting even the background; a negative count is an error.
    EXPECT_FALSE(TextOut(canvas.dc, 0, 0, "abc", -2));
    IntersectClipRect(canvas.dc, 0, 0, 5, 20);
    TextOut(canvas.dc, 0, 0, "WWWW", 4);
    // Four wide letters would run well past x = 5, so this holds only if the clip cuts both the
    // glyphs and their background.
    EXPECT_LE(canvas.changed().right, 5);
}

TEST(TextOut, windows_1252_bytes_find_their_glyphs) {
    // The euro sign (0x80) and the e acute (0xE9) draw something other than the missing-glyph box.
    FontCanvas euro(30, 20, make_font(16));
    FontCanvas missing(30, 20, make_font(16));
    FontCanvas acute(30, 20, make_font(16));
    TextOut(euro.dc, 0, 0, "\x80", 1);
    // 0x81 has no character assigned in Windows-1252, so it stands for the missing glyph that the
    // other two are compared with. The canvases share size, font and position, so a difference can
    // come only from the byte drawn.
    TextOut(missing.dc, 0, 0, "\x81", 1);
    TextOut(acute.dc, 0, 0, "\xE9", 1);
    EXPECT_NE(euro.pixels.pixels, missing.pixels.pixels);
    EXPECT_NE(acute.pixels.pixels, missing.pixels.pixels);
}

TEST(DrawText, centres_a_single_line_as_text_out_at_the_centre_would) {
    FontCanvas drawn(120, 40, make_font(16));
    FontCanvas placed(120, 40, make_font(16));
    RECT box{10, 5, 110, 35};
    // A count of -1 means the text runs up to its terminating zero. The return value is the height
    // of the text, not of the box.
    int height = DrawText(drawn.dc, "Centre", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    TEXTMETRIC tm = placed.metrics();
    EXPECT_EQ(height, tm.tmHeight);
    int width = LOWORD(GetTextExtent(placed.dc, "Centre", 6));
    // The box is 100 by 30 pixels, so a 16-pixel line starts at y = 5 + (30 - 16) / 2 = 12. An odd
    // remainder is rounded down, and DrawText has to round the same way for the pixels to match.
    TextOut(placed.dc, 10 + (100 - width) / 2, 5 + (30 - tm.tmHeight) / 2, "Centre", 6);
    EXPECT_EQ(drawn.pixels.pixels, placed.pixels.pixels);
}

TEST(DrawText, right_and_bottom_alignment) {
    FontCanvas drawn(80, 40, make_font(16));
    FontCanvas placed(80, 40, make_font(16));
    RECT box{0, 0, 80, 40};
    DrawText(drawn.dc, "ab", 2, &box, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    // The exclusive right and bottom edges of the box are where the text ends: the line starts at
    // y = 40 - 16 = 24 and fills rows 24 to 39.
    TextOut(placed.dc, 80 - LOWORD(GetTextExtent(placed.dc, "ab", 2)), 40 - 16, "ab", 2);
    EXPECT_EQ(drawn.pixels.pixels, placed.pixels.pixels);
}

TEST(DrawText, calc_rect_measures_without_drawing) {
    FontCanvas canvas(100, 100, make_font(16));
    RECT box{5, 6, 500, 500};
    // Measuring keeps the left and top corner and pulls in the other two sides: two lines of 16
    // give a height of 32, and the right edge moves from 500 to the end of the wider line.
    int height = DrawText(canvas.dc, "one\ntwo lines", -1, &box, DT_CALCRECT);
    EXPECT_EQ(height, 32);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 6);
    EXPECT_EQ(box.bottom, 6 + 32);
    EXPECT_EQ(box.right, 5 + LOWORD(GetTextExtent(canvas.dc, "two lines", 9)));
    EXPECT_EQ(canvas.count(red), 100 * 100);

    RECT single{0, 0, 500, 0};
    // In single-line mode the newline does not start another line, so the height is that of one
    // line.
    DrawText(canvas.dc, "one\ntwo", -1, &single, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(single.bottom, 16);
}

TEST(DrawText, word_break_wraps_at_spaces_within_the_width) {
    FontCanvas canvas(200, 100, make_font(16));
    int word = LOWORD(GetTextExtent(canvas.dc, "alpha beta", 10));
    // Two pixels wider than "alpha beta": enough for two words but not for a third, so "gamma"
    // goes to a second line.
    RECT box{0, 0, int16_t(word + 2), 0};
    int height = DrawText(canvas.dc, "alpha beta gamma", -1, &box, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(height, 32);
    // The measured width is that of the longest line, without the space at which it was broken.
    EXPECT_EQ(box.right, word);

    RECT narrow{0, 0, 3, 0};
    EXPECT_EQ(DrawText(canvas.dc, "unbreakable", -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 16)
        << "a word longer than the line stays whole";
}

TEST(DrawText, mnemonics_are_underlined_and_double_ampersand_is_one) {
    FontCanvas withPrefix(100, 30, make_font(16));
    FontCanvas plain(100, 30, make_font(16));
    SetBkMode(withPrefix.dc, TRANSPARENT);
    SetBkMode(plain.dc, TRANSPARENT);
    RECT box{0, 0, 100, 30};
    // The ampersand itself is not drawn and takes no width; it marks the next letter for
    // underlining. Both texts thus put their letters in the same place, and comparing the canvases
    // leaves only the underline.
    DrawText(withPrefix.dc, "&File", -1, &box, DT_SINGLELINE);
    DrawText(plain.dc, "File", -1, &box, DT_SINGLELINE);
    int differing = 0;
    int fWidth = LOWORD(GetTextExtent(plain.dc, "F", 1));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            if (withPrefix.at(x, y) != plain.at(x, y)) {
                ++differing;
                EXPECT_LT(x, fWidth) << "only the F is underlined";
                EXPECT_GT(y, plain.metrics().tmAscent) << "below the baseline";
            }
    EXPECT_GT(differing, 0);

    RECT measure{0, 0, 300, 0};
    DrawText(plain.dc, "a&&b", -1, &measure, DT_CALCRECT);
    // A doubled ampersand measures as a single one, with neither character underlined as a
    // mnemonic.
    EXPECT_EQ(measure.right, LOWORD(GetTextExtent(plain.dc, "a&b", 3)));
    RECT literal{0, 0, 300, 0};
    DrawText(plain.dc, "&File", -1, &literal, DT_CALCRECT | DT_NOPREFIX);
    // DT_NOPREFIX treats the ampersand as an ordinary character, so it adds its own width.
    EXPECT_EQ(literal.right, LOWORD(GetTextExtent(plain.dc, "&File", 5)));
}

TEST(DrawText, clips_to_its_rectangle_unless_told) {
    FontCanvas clipped(100, 30, make_font(16));
    FontCanvas free(100, 30, make_font(16));
    RECT box{0, 0, 10, 30};
    DrawText(clipped.dc, "WWWWWW", -1, &box, DT_SINGLELINE);
    // The same text and box, but free to run past the right edge at x = 10. This shows that the
    // text really is too wide, so the clipped result is not just short text.
    DrawText(free.dc, "WWWWWW", -1, &box, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_LE(clipped.changed().right, 10);
    EXPECT_GT(free.changed().right, 10);
}

TEST(DrawText, expands_tabs_to_eight_average_characters) {
    FontCanvas canvas(300, 30, make_font(16));
    RECT box{0, 0, 300, 0};
    DrawText(canvas.dc, "a\tb", -1, &box, DT_CALCRECT | DT_EXPANDTABS);
    // Tab stops lie eight average widths apart, 56 pixels for an average of 7. The "a" ends before
    // the first stop, so "b" starts exactly there, whatever the width of "a".
    int tab = 8 * canvas.metrics().tmAveCharWidth;
    EXPECT_EQ(box.right, tab + LOWORD(GetTextExtent(canvas.dc, "b", 1)));
}

}  // namespace

namespace {

TEST(Fonts, absurd_sizes_are_cut_down_rather_than_exhausting_memory) {
    // The two ends of the 16-bit range. -32768 has no positive counterpart in 16 bits, so its size
    // has to be worked out in a wider type.
    for (int height : {32767, -32768}) {
        LOGFONT logfont{};
        logfont.lfHeight = int16_t(height);
        logfont.lfWidth = 32767;
        FontCanvas canvas(20, 20, CreateFontIndirect(&logfont));
        TEXTMETRIC tm = canvas.metrics();
        EXPECT_GT(tm.tmHeight, 100);
        // The size is limited rather than refused: the font must still be large, over 100 pixels,
        // yet no taller than 2048, and drawing with it must succeed.
        EXPECT_LE(tm.tmHeight, 2048);
        EXPECT_TRUE(TextOut(canvas.dc, 0, 0, "W", 1));
    }
}

}  // namespace
