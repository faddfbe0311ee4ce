// Rectangles, ellipses and lines, pixel by pixel at their edges.
#include <gtest/gtest.h>

#include <vector>

#include "canvas.h"

namespace {

// Canvas pixels are compared as 0xRRGGBB, while RGB() builds a colour reference with red in the
// low byte. RGB(255, 0, 0) is therefore the number 0x0000FF as a GDI argument but reads back from
// the canvas as 0xFF0000.
constexpr uint32_t black = 0x000000;
constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t red = 0xFF0000;

TEST(Rectangle, outlines_left_top_and_last_inside_pixels_and_fills_between) {
    Canvas canvas(400, 300);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH old = SelectObject(canvas.dc, brush);
    // Right and bottom are exclusive: the box covers columns 38 to 373 and rows 48 to 287. No pen
    // is selected here, so the black outline comes from the context's default pen.
    ASSERT_TRUE(Rectangle(canvas.dc, 38, 48, 374, 288));
    for (int y : {48, 100, 287}) {
        EXPECT_EQ(canvas.at(38, y), black) << y;
        EXPECT_EQ(canvas.at(373, y), black) << y;
        EXPECT_EQ(canvas.at(374, y), white) << y;
        EXPECT_EQ(canvas.at(37, y), white) << y;
    }
    for (int x : {38, 200, 373}) {
        EXPECT_EQ(canvas.at(x, 48), black) << x;
        EXPECT_EQ(canvas.at(x, 287), black) << x;
        EXPECT_EQ(canvas.at(x, 288), white) << x;
        EXPECT_EQ(canvas.at(x, 47), white) << x;
    }
    EXPECT_EQ(canvas.at(39, 49), red);
    EXPECT_EQ(canvas.at(372, 286), red);
    // The inside spans columns 39 to 372 and rows 49 to 286, so 334 * 238 = 79492 red pixels. The
    // total catches holes and spills that the sampled points would miss.
    EXPECT_EQ(canvas.count(red), (373 - 39) * (287 - 49));
    // A brush must not be deleted while a context still has it selected, so the old one goes back
    // first.
    SelectObject(canvas.dc, old);
    DeleteObject(brush);
}

TEST(Rectangle, null_pen_fills_one_pixel_short_of_right_and_bottom) {
    Canvas canvas(8, 6);
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
    // With a pen this box would cover columns 1 to 4 and rows 1 to 3. Without one the fill loses
    // the last column and row, leaving columns 1 to 3 and rows 1 to 2. In row() strings '#' is
    // black, '.' is white and 'o' is red.
    Rectangle(canvas.dc, 1, 1, 5, 4);
    EXPECT_EQ(canvas.row(0), "........");
    EXPECT_EQ(canvas.row(1), ".###....");
    EXPECT_EQ(canvas.row(2), ".###....");
    EXPECT_EQ(canvas.row(3), "........");
}

TEST(Rectangle, null_pen_and_null_brush_draw_nothing) {
    Canvas canvas(8, 8);
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
    // Having nothing to paint is not a failure: the calls still return true while the 64 pixels
    // stay white.
    EXPECT_TRUE(Rectangle(canvas.dc, 0, 0, 8, 8));
    EXPECT_TRUE(Ellipse(canvas.dc, 0, 0, 8, 8));
    EXPECT_TRUE(LineTo(canvas.dc, 7, 7));
    EXPECT_EQ(canvas.count(white), 64);
}

TEST(Rectangle, null_brush_leaves_inside_alone) {
    Canvas canvas(5, 4, red);
    SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
    // The box is the whole canvas, so the outline takes its border and the six pixels inside must
    // keep the red fill. A white default brush left in place would show as dots.
    Rectangle(canvas.dc, 0, 0, 5, 4);
    EXPECT_EQ(canvas.row(0), "#####");
    EXPECT_EQ(canvas.row(1), "#ooo#");
    EXPECT_EQ(canvas.row(2), "#ooo#");
    EXPECT_EQ(canvas.row(3), "#####");
}

TEST(Rectangle, wide_pen_draws_inside_the_frame) {
    Canvas canvas(9, 8, red);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    SelectObject(canvas.dc, pen);
    // The box covers columns 1 to 7 and rows 1 to 6. A pen of width 2 takes two pixels inward from
    // each side and none outward, which leaves columns 3 to 5 of rows 3 and 4 for the default
    // white brush.
    Rectangle(canvas.dc, 1, 1, 8, 7);
    EXPECT_EQ(canvas.row(0), "ooooooooo");
    EXPECT_EQ(canvas.row(1), "o#######o");
    EXPECT_EQ(canvas.row(2), "o#######o");
    EXPECT_EQ(canvas.row(3), "o##...##o");
    EXPECT_EQ(canvas.row(4), "o##...##o");
    EXPECT_EQ(canvas.row(5), "o#######o");
    EXPECT_EQ(canvas.row(6), "o#######o");
    EXPECT_EQ(canvas.row(7), "ooooooooo");
    // Selecting a stock pen releases the created one, which may only be deleted once no context
    // uses it.
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(Rectangle, one_pixel_shapes_and_reversed_corners) {
    Canvas canvas(4, 4);
    // From 1 to 2 with an exclusive end is a single pixel, so the outline is the whole shape and
    // there is no inside to fill.
    Rectangle(canvas.dc, 1, 1, 2, 2);
    EXPECT_EQ(canvas.at(1, 1), black);
    EXPECT_EQ(canvas.count(black), 1);
    Canvas reversed(4, 4);
    // The corners are put in order before the exclusive edge is applied: (3, 3) to (0, 0) draws
    // the same as (0, 0) to (3, 3), covering columns and rows 0 to 2. Column 3 stays clear even
    // though 3 was passed first.
    Rectangle(reversed.dc, 3, 3, 0, 0);
    EXPECT_EQ(reversed.row(0), "###.");
    EXPECT_EQ(reversed.row(1), "#.#.");
    EXPECT_EQ(reversed.row(2), "###.");
}

TEST(Ellipse, fourteen_pixel_circle_is_round_symmetric_and_touches_its_box) {
    Canvas canvas(16, 16);
    SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
    Ellipse(canvas.dc, 1, 1, 15, 15);
    // Touches all four sides of [1, 15) and nothing outside.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(canvas.at(0, i), white);
        EXPECT_EQ(canvas.at(15, i), white);
        EXPECT_EQ(canvas.at(i, 0), white);
        EXPECT_EQ(canvas.at(i, 15), white);
    }
    // The box is 14 pixels wide, so its axis runs between pixels 7 and 8. Only 8 is sampled here;
    // the mirror check below carries the result over to 7.
    EXPECT_EQ(canvas.at(8, 1), black);
    EXPECT_EQ(canvas.at(1, 8), black);
    EXPECT_EQ(canvas.at(14, 8), black);
    EXPECT_EQ(canvas.at(8, 14), black);
    // Round: the corners of the box stay clear.
    EXPECT_EQ(canvas.at(1, 1), white);
    EXPECT_EQ(canvas.at(14, 14), white);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The box spans pixels 1 to 14, so the mirror of x is 1 + 14 - x = 15 - x. Together
            // with the swap of x and y on the next line this also implies that top and bottom
            // match.
            EXPECT_EQ(canvas.at(x, y), canvas.at(15 - x, y)) << x << "," << y;
            EXPECT_EQ(canvas.at(x, y), canvas.at(y, x)) << x << "," << y;
        }
}

TEST(Ellipse, outline_encloses_the_fill) {
    Canvas canvas(14, 14);
    SelectObject(canvas.dc, GetStockObject(LTGRAY_BRUSH));
    Ellipse(canvas.dc, 0, 0, 14, 14);
    // The top row of the outline is a flat run of six pixels, columns 4 to 9, centred in the 14.
    EXPECT_EQ(canvas.row(0), "....######....");
    EXPECT_EQ(canvas.at(7, 7), 0xC0C0C0u);
    EXPECT_EQ(canvas.at(0, 7), black);
    EXPECT_EQ(canvas.at(13, 7), black);
    // At mid-height the outline is one pixel thick, so column 1 already holds the brush colour.
    EXPECT_EQ(canvas.at(1, 7), 0xC0C0C0u);
    // The grey never reaches outside the outline along a row.
    for (int y = 0; y < 14; ++y) {
        std::string row = canvas.row(y);
        size_t first = row.find_first_not_of('.'), last = row.find_last_not_of('.');
        // A row without any mark gives npos, which must not be used as an index below.
        if (first == std::string::npos) continue;
        EXPECT_EQ(row[first], '#') << y;
        EXPECT_EQ(row[last], '#') << y;
    }
}

TEST(Lines, line_to_leaves_its_end_point_and_moves_the_position) {
    Canvas canvas(6, 3);
    MoveTo(canvas.dc, 1, 1);
    ASSERT_TRUE(LineTo(canvas.dc, 4, 1));
    // The line from x = 1 to x = 4 paints 1, 2 and 3; the end point is left for a following line
    // to start on.
    EXPECT_EQ(canvas.row(1), ".###..");
    // MoveTo returns the position it replaces, with x in the low word and y in the high word. It
    // is (4, 1) here, so LineTo moves to its end point even though it does not paint it.
    DWORD previous = MoveTo(canvas.dc, 0, 0);
    EXPECT_EQ(LOWORD(previous), 4);
    EXPECT_EQ(HIWORD(previous), 1);
}

TEST(Lines, move_to_reports_negative_positions_as_signed_words) {
    Canvas canvas(2, 2);
    MoveTo(canvas.dc, -3, -7);
    DWORD previous = MoveTo(canvas.dc, 0, 0);
    // The halves come back as unsigned 16-bit words, so -3 arrives as 65533. The cast to int16_t
    // brings the sign back.
    EXPECT_EQ(int16_t(LOWORD(previous)), -3);
    EXPECT_EQ(int16_t(HIWORD(previous)), -7);
}

TEST(Lines, diagonal_and_vertical_lines_and_polyline) {
    Canvas canvas(5, 5);
    MoveTo(canvas.dc, 0, 0);
    LineTo(canvas.dc, 4, 4);
    // Pixels (0, 0) to (3, 3) make four; (4, 4) is the unpainted end.
    EXPECT_EQ(canvas.count(black), 4);
    EXPECT_EQ(canvas.at(3, 3), black);
    EXPECT_EQ(canvas.at(4, 4), white);

    Canvas path(5, 5);
    POINT points[] = {{0, 4}, {0, 0}, {4, 0}};
    // A position that is not among the points, so the check below can tell whether Polyline moved
    // it.
    MoveTo(path.dc, 2, 2);
    ASSERT_TRUE(Polyline(path.dc, points, 3));
    // The first segment paints column 0 from row 4 up to row 1, and the second starts at the
    // corner (0, 0) and paints columns 0 to 3. Only the very last point, (4, 0), stays clear.
    EXPECT_EQ(path.row(0), "####.");
    EXPECT_EQ(path.row(4), "#....") << "the first point is drawn";
    EXPECT_EQ(path.row(3), "#....");
    EXPECT_EQ(LOWORD(MoveTo(path.dc, 0, 0)), 2) << "Polyline keeps the current position";
    // One point makes no segment, so the call is refused.
    EXPECT_FALSE(Polyline(path.dc, points, 1));
}

TEST(Lines, clipped_to_the_target_and_across_its_edges) {
    Canvas canvas(4, 4);
    MoveTo(canvas.dc, -10, 1);
    LineTo(canvas.dc, 100, 1);
    EXPECT_EQ(canvas.row(1), "####");
    MoveTo(canvas.dc, 2, -5);
    LineTo(canvas.dc, 2, 50);
    // The row and the column paint four pixels each and share (2, 1), so 4 + 4 - 1 = 7.
    EXPECT_EQ(canvas.count(black), 7);
}

TEST(Lines, wide_pen_draws_a_thicker_line_centred_on_the_path) {
    Canvas canvas(8, 5);
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    SelectObject(canvas.dc, wide);
    MoveTo(canvas.dc, 2, 2);
    // The path runs over x = 2 to 5, and the pen adds one pixel on each side: columns 1 to 6 and
    // rows 1 to 3. Column 6 is black because of the pen's width at x = 5, not because the end
    // point is drawn.
    LineTo(canvas.dc, 6, 2);
    EXPECT_EQ(canvas.row(0), "........");
    EXPECT_EQ(canvas.row(1), ".######.");
    EXPECT_EQ(canvas.row(2), ".######.");
    EXPECT_EQ(canvas.row(3), ".######.");
    EXPECT_EQ(canvas.row(4), "........");
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);
}

// A straight line of a solid pen is the pen's square at every pixel from the start to the one
// before the end, whichever way it runs and however wide the pen, even or odd.
TEST(Lines, straight_lines_cover_the_pen_square_of_every_pixel_but_the_end) {
    struct Case {
        int fromX, fromY, toX, toY;
    };
    // Right, left, down and up over nine pixels, then two lines of a single pixel. The points
    // leave room for the widest pen: at width 4 it reaches two pixels back, so y = 2 gives row 0.
    // A case nearer the edge would make the index into expected wrap around.
    const Case cases[] = {{3, 6, 12, 6}, {12, 6, 3, 6}, {7, 2, 7, 11}, {7, 11, 7, 2}, {5, 5, 6, 5}, {5, 5, 5, 4}};
    for (int width : {1, 2, 3, 4}) {
        for (const Case& c : cases) {
            Canvas canvas(16, 14);
            HPEN pen = CreatePen(PS_SOLID, width, RGB(0, 0, 0));
            HGDIOBJ previous = SelectObject(canvas.dc, pen);
            MoveTo(canvas.dc, c.fromX, c.fromY);
            LineTo(canvas.dc, c.toX, c.toY);
            // The pen is released before the comparison, because a failing ASSERT_EQ returns from
            // the test at once and would skip any cleanup after it.
            SelectObject(canvas.dc, previous);
            DeleteObject(pen);

            std::vector<bool> expected(16 * 14, false);
            // Each step is the sign of the difference: from (12, 6) to (3, 6) gives -1 and 0. The
            // loop below stops only on hitting the end exactly, so cases must be horizontal,
            // vertical or at 45 degrees.
            int stepX = (c.toX > c.fromX) - (c.toX < c.fromX), stepY = (c.toY > c.fromY) - (c.toY < c.fromY);
            // The end point is tested before it is marked, which leaves it out. The square starts
            // width / 2 before the path, so an even pen leans to the left and top: width 3 covers
            // -1 to +1, width 4 covers -2 to +1.
            for (int x = c.fromX, y = c.fromY; x != c.toX || y != c.toY; x += stepX, y += stepY)
                for (int dy = 0; dy < width; ++dy)
                    for (int dx = 0; dx < width; ++dx) expected[size_t(y - width / 2 + dy) * 16 + size_t(x - width / 2 + dx)] = true;
            // Comparing the whole canvas catches stray black pixels as well as missing ones.
            for (int y = 0; y < 14; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(canvas.at(x, y) == 0, expected[size_t(y) * 16 + size_t(x)])
                        << "width " << width << " from (" << c.fromX << "," << c.fromY << ") to (" << c.toX << ","
                        << c.toY << ") at (" << x << "," << y << ")";
        }
    }
}

TEST(Ellipse, null_pen_fills_one_pixel_short_and_wide_pen_thickens) {
    Canvas filled(8, 8);
    SelectObject(filled.dc, GetStockObject(NULL_PEN));
    SelectObject(filled.dc, GetStockObject(BLACK_BRUSH));
    Ellipse(filled.dc, 0, 0, 8, 8);
    // Without a pen the box of 8 shrinks to columns and rows 0 to 6, so the last column and row
    // must stay white. Row 3 is the middle of those seven, where the fill touches both sides.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(filled.at(7, i), 0xFFFFFFu) << i;
        EXPECT_EQ(filled.at(i, 7), 0xFFFFFFu) << i;
    }
    EXPECT_EQ(filled.at(0, 3), 0u);
    EXPECT_EQ(filled.at(6, 3), 0u);

    Canvas thin(20, 20), thick(20, 20);
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    SelectObject(thick.dc, wide);
    Ellipse(thin.dc, 0, 0, 20, 20);
    Ellipse(thick.dc, 0, 0, 20, 20);
    // As with rectangles, the wide pen grows inward: three black pixels from the box's edge, then
    // the white of the default brush.
    EXPECT_EQ(thick.row(10).substr(0, 4), "###.");
    EXPECT_GT(thick.count(0), 2 * thin.count(0));
    SelectObject(thick.dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);
}

TEST(Lines, dotted_pen_alternates_runs_of_three_and_fills_gaps_when_opaque) {
    Canvas canvas(12, 2, red);
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    SelectObject(canvas.dc, dotted);
    // In transparent mode the gaps between dots keep the red canvas. In opaque mode, used for the
    // second row, they are painted with the background colour, white by default.
    SetBkMode(canvas.dc, TRANSPARENT);
    MoveTo(canvas.dc, 0, 0);
    // Twelve pixels hold two full periods of three drawn and three skipped.
    LineTo(canvas.dc, 12, 0);
    EXPECT_EQ(canvas.row(0), "###ooo###ooo");
    SetBkMode(canvas.dc, OPAQUE);
    MoveTo(canvas.dc, 0, 1);
    LineTo(canvas.dc, 12, 1);
    EXPECT_EQ(canvas.row(1), "###...###...");
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    DeleteObject(dotted);
}

TEST(Clipping, two_rectangle_region_keeps_drawing_inside_both) {
    display::Region clip;
    clip.add({0, 0, 3, 2});
    clip.add({5, 2, 8, 4});
    Canvas canvas(8, 4, clip);
    SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    // One larger than the 8 by 4 canvas, because the null pen drops the last column and row. The
    // fill thus covers the whole target, and the clip alone decides what shows.
    Rectangle(canvas.dc, 0, 0, 9, 5);
    EXPECT_EQ(canvas.row(0), "###.....");
    EXPECT_EQ(canvas.row(1), "###.....");
    EXPECT_EQ(canvas.row(2), ".....###");
    EXPECT_EQ(canvas.row(3), ".....###");
    // Pixel (4, 0) is on the canvas but in neither rectangle, so a read obeys the clip just as
    // drawing does.
    EXPECT_EQ(GetPixel(canvas.dc, 4, 0), 0xFFFFFFFFu) << "outside the clip reads as invalid";
}

TEST(Clipping, intersect_and_exclude_clip_rect) {
    Canvas canvas(6, 3);
    EXPECT_EQ(IntersectClipRect(canvas.dc, 1, 0, 5, 3), SIMPLEREGION);
    // The clip was the single box of columns 1 to 4. Cutting columns 2 and 3 out of row 1 leaves a
    // hole, which one rectangle cannot describe, hence the complex result.
    EXPECT_EQ(ExcludeClipRect(canvas.dc, 2, 1, 4, 2), COMPLEXREGION);
    RECT all{0, 0, 6, 3};
    FillRect(canvas.dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.row(0), ".####.");
    EXPECT_EQ(canvas.row(1), ".#..#.");
    EXPECT_EQ(canvas.row(2), ".####.");
    // The new box does not meet the clip, so nothing is left. An empty clip is a valid result,
    // distinct from the ERROR given for an unknown context handle.
    EXPECT_EQ(IntersectClipRect(canvas.dc, 10, 10, 20, 20), NULLREGION);
    EXPECT_EQ(IntersectClipRect(HDC(0x7777), 0, 0, 1, 1), ERROR);
}

TEST(Clipping, context_origin_shifts_drawing_within_the_target) {
    display::Pixmap pixels(6, 6, white);
    // The origin (2, 3) is added to drawing coordinates, while the clip is given in the target's
    // own: (0, 0) lands on (2, 3), the clip's first pixel, and (3, 0) lands on (5, 3), just past
    // its exclusive right edge. The context refers to the pixmap itself, so the pixmap must
    // outlive it.
    HDC dc = gdi::create_pixmap_dc(&pixels, 2, 3, display::Region({2, 3, 5, 5}));
    SetPixel(dc, 0, 0, RGB(0, 0, 0));
    SetPixel(dc, 3, 0, RGB(0, 0, 0));  // outside its clip
    EXPECT_EQ(pixels.at(2, 3), black);
    EXPECT_EQ(pixels.at(5, 3), white);
    EXPECT_EQ(gdi::dc_target(dc), &pixels);
    gdi::release_pixmap_dc(dc);
}

TEST(Rects, fill_frame_invert_and_focus_rect) {
    Canvas canvas(5, 4);
    RECT box{0, 0, 5, 4};
    ASSERT_EQ(FrameRect(canvas.dc, &box, HBRUSH(GetStockObject(BLACK_BRUSH))), 1);
    EXPECT_EQ(canvas.row(0), "#####");
    EXPECT_EQ(canvas.row(1), "#...#");
    EXPECT_EQ(canvas.row(3), "#####");
    RECT inside{1, 1, 3, 3};
    // Inverting turns white to black in columns 1 and 2 of rows 1 and 2; the frame around them is
    // not touched.
    InvertRect(canvas.dc, &inside);
    EXPECT_EQ(canvas.row(1), "###.#");
    EXPECT_EQ(canvas.row(2), "###.#");

    Canvas focus(6, 4);
    RECT ring{0, 0, 6, 4};
    // The ring inverts the border pixels where x + y is even: columns 0, 2 and 4 in row 0, column
    // 5 in row 1, column 0 in row 2. Because it inverts, a second call with the same rectangle
    // restores the canvas.
    DrawFocusRect(focus.dc, &ring);
    EXPECT_EQ(focus.row(0), "#.#.#.");
    EXPECT_EQ(focus.row(1), ".....#");
    EXPECT_EQ(focus.row(2), "#.....");
    DrawFocusRect(focus.dc, &ring);
    EXPECT_EQ(focus.count(white), 24) << "drawn twice it undoes itself";

    EXPECT_EQ(FillRect(canvas.dc, &box, HBRUSH(0x9999)), 0);
    // A system colour index plus one is not taken in place of a brush handle here, and the call
    // returns 0 as for an unknown handle.
    EXPECT_EQ(FillRect(canvas.dc, &box, HBRUSH(COLOR_WINDOW + 1)), 0);
}

TEST(Rects, pat_blt_operations) {
    Canvas canvas(4, 1, red);
    SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 1, 1, PATCOPY));
    EXPECT_TRUE(PatBlt(canvas.dc, 1, 0, 1, 1, WHITENESS));
    // DSTINVERT ignores the brush and flips the pixel already there: red 0xFF0000 becomes
    // 0x00FFFF. SRCCOPY on the next pixel is refused and must leave it red.
    EXPECT_TRUE(PatBlt(canvas.dc, 2, 0, 1, 1, DSTINVERT));
    EXPECT_FALSE(PatBlt(canvas.dc, 3, 0, 1, 1, SRCCOPY)) << "PatBlt has no source";
    EXPECT_EQ(canvas.at(0, 0), black);
    EXPECT_EQ(canvas.at(1, 0), white);
    EXPECT_EQ(canvas.at(2, 0), 0x00FFFFu);
    EXPECT_EQ(canvas.at(3, 0), red);
}

TEST(Pixels, set_pixel_and_get_pixel_speak_color_references) {
    Canvas canvas(3, 3);
    EXPECT_EQ(SetPixel(canvas.dc, 1, 2, RGB(10, 20, 30)), RGB(10, 20, 30));
    // 10, 20, 30 are 0x0A, 0x14, 0x1E, so the canvas holds 0x0A141E while the colour reference is
    // 0x1E140A. Mixing up the two byte orders would show here, as the three parts differ.
    EXPECT_EQ(canvas.at(1, 2), 0x0A141Eu);
    EXPECT_EQ(GetPixel(canvas.dc, 1, 2), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(canvas.dc, 3, 0), 0xFFFFFFFFu);
    // A write outside the canvas reports the invalid colour, not the colour passed in.
    EXPECT_EQ(SetPixel(canvas.dc, -1, 0, 0), 0xFFFFFFFFu);
}

TEST(RectMath, intersect_union_inflate_offset_and_points) {
    RECT a, b, out;
    SetRect(&a, 0, 0, 10, 10);
    SetRect(&b, 5, 5, 20, 8);
    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    RECT common{5, 5, 10, 8};
    EXPECT_TRUE(EqualRect(&out, &common));
    RECT apart{30, 30, 40, 40};
    // With no overlap the result is also emptied, so the rectangle from the call before does not
    // linger in out.
    EXPECT_FALSE(IntersectRect(&out, &a, &apart));
    EXPECT_TRUE(IsRectEmpty(&out));
    EXPECT_TRUE(UnionRect(&out, &a, &b));
    RECT both{0, 0, 20, 10};
    EXPECT_TRUE(EqualRect(&out, &both));
    RECT none;
    SetRectEmpty(&none);
    // An empty rectangle does not count towards a union. Were it taken as the point (0, 0), the
    // result would be 0, 0, 20, 8 and not b.
    UnionRect(&out, &none, &b);
    EXPECT_TRUE(EqualRect(&out, &b));
    // Each side moves outward by the amount given, and a negative amount moves it inward: left 0 -
    // 2, top 0 + 1, right 10 + 2, bottom 10 - 1. The offset below then works on this changed
    // rectangle.
    InflateRect(&a, 2, -1);
    RECT inflated{-2, 1, 12, 9};
    EXPECT_TRUE(EqualRect(&a, &inflated));
    OffsetRect(&a, 2, -1);
    RECT moved{0, 0, 14, 8};
    EXPECT_TRUE(EqualRect(&a, &moved));
    EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
    EXPECT_FALSE(PtInRect(&a, POINT{14, 0})) << "right edge lies outside";
    EXPECT_FALSE(PtInRect(&a, POINT{0, 8})) << "bottom edge lies outside";
    CopyRect(&out, &a);
    EXPECT_TRUE(EqualRect(&out, &a));
}

}  // namespace
