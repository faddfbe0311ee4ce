// Bitmaps and blits: memory contexts, colour conversion, raster operations, pixel data.
#include <gtest/gtest.h>

#include "canvas.h"

namespace {

constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t black = 0x000000;

// A memory context holding a fresh bitmap of the given depth.
struct Memory {
    // Members are initialised in the order they are declared, so `dc` and `bitmap` exist by the
    // time the initialiser of `start` selects one into the other. Moving `start` up would select
    // with handles not yet set.
    HDC dc = CreateCompatibleDC(HDC());
    HBITMAP bitmap;
    HBITMAP start;
    Memory(int width, int height, int bits, const void* data = nullptr)
        : bitmap(CreateBitmap(width, height, 1, bits, data)), start(SelectObject(dc, bitmap)) {}
    ~Memory() {
        // The start bitmap goes back in first, because GDI does not delete a bitmap that is still
        // selected into a context.
        SelectObject(dc, start);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Reads the bitmap's own stored pixels rather than asking the context, so a check sees the
    // colours after reduction to the bitmap's depth. The reference is good only while this Memory
    // lives.
    const display::Pixmap& pixels() const { return *gdi::bitmap_pixels(bitmap); }
};

TEST(BitBlt, copies_between_a_memory_context_and_a_window_context) {
    Memory memory(4, 3, 24);
    // WHITENESS takes no notice of the brush: the fill comes out white although a black brush is
    // selected.
    SelectObject(memory.dc, GetStockObject(BLACK_BRUSH));
    PatBlt(memory.dc, 0, 0, 4, 3, WHITENESS);
    SetPixel(memory.dc, 0, 0, RGB(255, 0, 0));
    SetPixel(memory.dc, 3, 2, RGB(0, 0, 255));
    Canvas canvas(8, 6, 0x00FF00);
    // Source pixel (x, y) lands at (x + 2, y + 1), so red goes from (0, 0) to (2, 1) and blue from
    // (3, 2) to (5, 3). The checks at (1, 1), (6, 1) and (2, 4) look just outside the left, right
    // and bottom edges. A COLORREF keeps red in its low byte while a Pixmap value is 0xRRGGBB,
    // which is why RGB(255, 0, 0) reads back as 0xFF0000.
    ASSERT_TRUE(BitBlt(canvas.dc, 2, 1, 4, 3, memory.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.at(2, 1), 0xFF0000u);
    EXPECT_EQ(canvas.at(5, 3), 0x0000FFu);
    EXPECT_EQ(canvas.at(3, 2), white);
    EXPECT_EQ(canvas.at(1, 1), 0x00FF00u);
    EXPECT_EQ(canvas.at(6, 1), 0x00FF00u);
    EXPECT_EQ(canvas.at(2, 4), 0x00FF00u);

    Memory back(2, 2, 24);
    // The way back starts at canvas (1, 1), one pixel left of the copied block, so green comes
    // first and the red pixel second.
    ASSERT_TRUE(BitBlt(back.dc, 0, 0, 2, 2, canvas.dc, 1, 1, SRCCOPY));
    EXPECT_EQ(back.pixels().at(0, 0), 0x00FF00u);
    EXPECT_EQ(back.pixels().at(1, 0), 0xFF0000u);
}

TEST(BitBlt, copies_only_what_the_source_has) {
    Memory memory(2, 2, 24);
    PatBlt(memory.dc, 0, 0, 2, 2, BLACKNESS);
    Canvas canvas(4, 4);
    // Destination (x, y) reads source (x - 1, y - 1), so only x and y of 1 and 2 fall inside the
    // 2x2 bitmap. The other pixels must keep the canvas's white, not turn black.
    BitBlt(canvas.dc, 0, 0, 4, 4, memory.dc, -1, -1, SRCCOPY);
    EXPECT_EQ(canvas.row(0), "....");
    EXPECT_EQ(canvas.row(1), ".##.");
    EXPECT_EQ(canvas.row(2), ".##.");
    EXPECT_EQ(canvas.row(3), "....");
}

TEST(BitBlt, monochrome_source_takes_the_destination_colours) {
    // The highest bit is the leftmost pixel and a set bit is white; the second byte only fills the
    // row up to 16 bits.
    const uint8_t bits[] = {0b10100000, 0};  // one row: white, black, white, black
    Memory mono(4, 1, 1, bits);
    Canvas canvas(4, 1);
    // Both colours are set on the destination context; those of `mono.dc` are left alone and play
    // no part.
    SetTextColor(canvas.dc, RGB(0, 0, 255));
    SetBkColor(canvas.dc, RGB(255, 255, 0));
    BitBlt(canvas.dc, 0, 0, 4, 1, mono.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.at(0, 0), 0xFFFF00u) << "white becomes the background colour";
    EXPECT_EQ(canvas.at(1, 0), 0x0000FFu) << "black becomes the text colour";
    EXPECT_EQ(canvas.at(2, 0), 0xFFFF00u);
    EXPECT_EQ(canvas.at(3, 0), 0x0000FFu);
}

TEST(BitBlt, colour_onto_monochrome_is_white_where_the_source_has_its_background) {
    Canvas canvas(3, 1);
    SetPixel(canvas.dc, 0, 0, RGB(255, 0, 0));
    SetPixel(canvas.dc, 1, 0, RGB(10, 10, 10));
    // In this direction the source context's background colour decides, and only an exact match
    // turns white. A choice by brightness would make the untouched third pixel white as well.
    SetBkColor(canvas.dc, RGB(255, 0, 0));
    Memory mono(3, 1, 1);
    BitBlt(mono.dc, 0, 0, 3, 1, canvas.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mono.pixels().at(0, 0), white);
    EXPECT_EQ(mono.pixels().at(1, 0), black);
    EXPECT_EQ(mono.pixels().at(2, 0), black) << "white is not the background colour here";
}

TEST(BitBlt, raster_operations) {
    struct Case {
        DWORD rop;
        uint32_t expected;
    };
    // Each byte is worked out from source 0x0F and destination 0x33: OR gives 0x3F, AND 0x03, XOR
    // 0x3C, the inverted source 0xF0 and the inverted destination 0xCC. PATCOPY ignores both and
    // gives the dark grey brush, 0x40.
    const Case cases[] = {
        {SRCCOPY, 0x0F0F0F},   {SRCPAINT, 0x3F3F3F}, {SRCAND, 0x030303},    {SRCINVERT, 0x3C3C3C},
        {NOTSRCCOPY, 0xF0F0F0}, {DSTINVERT, 0xCCCCCC}, {BLACKNESS, 0x000000}, {WHITENESS, 0xFFFFFF},
        {PATCOPY, 0x404040},
    };
    Memory source(1, 1, 24);
    SetPixel(source.dc, 0, 0, RGB(0x0F, 0x0F, 0x0F));
    for (const Case& c : cases) {
        // A fresh canvas for each case, since the operations that read the destination need
        // 0x333333 there and not the last result.
        Canvas canvas(1, 1, 0x333333);
        SelectObject(canvas.dc, GetStockObject(DKGRAY_BRUSH));
        EXPECT_TRUE(BitBlt(canvas.dc, 0, 0, 1, 1, source.dc, 0, 0, c.rop));
        EXPECT_EQ(canvas.at(0, 0), c.expected) << std::hex << c.rop;
    }
}

TEST(BitBlt, overlapping_copy_within_one_context) {
    Canvas canvas(5, 1);
    for (int x = 0; x < 5; ++x) SetPixel(canvas.dc, x, 0, RGB(x, x, x));
    // Source and destination share pixels 1 to 3. Copying in place from left to right would spread
    // pixel 0 along the whole row; the right result is 0, 0, 1, 2, 3.
    BitBlt(canvas.dc, 1, 0, 4, 1, canvas.dc, 0, 0, SRCCOPY);
    for (int x = 1; x < 5; ++x) EXPECT_EQ(canvas.at(x, 0), uint32_t((x - 1) * 0x010101)) << x;
}

TEST(Bitmaps, decodes_each_depth_from_padded_rows) {
    const uint8_t mono[] = {0b01000000, 0, 0b10000000, 0};  // 2x2, rows padded to 16 bits
    Memory one(2, 2, 1, mono);
    EXPECT_EQ(one.pixels().at(0, 0), black);
    EXPECT_EQ(one.pixels().at(1, 0), white);
    EXPECT_EQ(one.pixels().at(0, 1), white);

    // The high half of the byte is the left pixel: 9 gives light red, 12 light blue.
    const uint8_t vga[] = {0x9C, 0};  // light red, light blue
    Memory four(2, 1, 4, vga);
    EXPECT_EQ(four.pixels().at(0, 0), 0xFF0000u);
    EXPECT_EQ(four.pixels().at(1, 0), 0x0000FFu);

    // Bytes come in the order blue, green, red, so 1, 2, 3 reads as 0x030201.
    const uint8_t bgr[] = {1, 2, 3, 4, 5, 6, 0, 0};  // 2 pixels, padded to 8 bytes
    Memory twentyFour(2, 1, 24, bgr);
    EXPECT_EQ(twentyFour.pixels().at(0, 0), 0x030201u);
    EXPECT_EQ(twentyFour.pixels().at(1, 0), 0x060504u);

    // The fourth byte of a pixel carries no colour, and the second pixel starts at byte 4.
    const uint8_t bgrx[] = {1, 2, 3, 0, 4, 5, 6, 0};
    Memory thirtyTwo(2, 1, 32, bgrx);
    EXPECT_EQ(thirtyTwo.pixels().at(1, 0), 0x060504u);
}

TEST(Bitmaps, refuses_sizes_and_depths_it_cannot_hold) {
    // In turn: no width, a negative height, a depth of 7 bits, two planes, and a size whose
    // 2,700,000,000 bytes of pixels are more than a signed 32-bit number holds.
    EXPECT_FALSE(CreateBitmap(0, 5, 1, 1, nullptr));
    EXPECT_FALSE(CreateBitmap(5, -1, 1, 1, nullptr));
    EXPECT_FALSE(CreateBitmap(5, 5, 1, 7, nullptr));
    EXPECT_FALSE(CreateBitmap(5, 5, 2, 1, nullptr));
    EXPECT_FALSE(CreateBitmap(30000, 30000, 1, 24, nullptr));
    EXPECT_EQ(gdi::bitmap_pixels(HBITMAP(0x1234)), nullptr);
}

TEST(Bitmaps, drawing_into_monochrome_and_sixteen_colour_bitmaps_keeps_to_their_colours) {
    // Drawing takes the nearest colour the bitmap has, unlike a blit from colour, which asks for
    // an exact match: grey 200 goes to white, dark red to black, and (250, 10, 10) to pure red
    // among the sixteen.
    Memory mono(2, 1, 1);
    SetPixel(mono.dc, 0, 0, RGB(200, 200, 200));
    SetPixel(mono.dc, 1, 0, RGB(100, 0, 0));
    EXPECT_EQ(mono.pixels().at(0, 0), white);
    EXPECT_EQ(mono.pixels().at(1, 0), black);
    Memory vga(1, 1, 4);
    SetPixel(vga.dc, 0, 0, RGB(250, 10, 10));
    EXPECT_EQ(vga.pixels().at(0, 0), 0xFF0000u);
}

TEST(Bitmaps, compatible_bitmaps_follow_the_context) {
    Canvas canvas(1, 1);
    HBITMAP colour = CreateCompatibleBitmap(canvas.dc, 3, 2);
    BITMAP description{};
    GetObject(colour, sizeof description, &description);
    EXPECT_EQ(description.bmBitsPixel, 24);
    EXPECT_EQ(description.bmWidth, 3);
    // Being made from a colour context does not matter here: a new memory context holds a one-bit
    // bitmap until another is selected, and the compatible bitmap takes its depth from that.
    HDC memory = CreateCompatibleDC(canvas.dc);
    HBITMAP mono = CreateCompatibleBitmap(memory, 3, 2);
    GetObject(mono, sizeof description, &description);
    EXPECT_EQ(description.bmBitsPixel, 1) << "a memory context with its start bitmap is monochrome";
    DeleteDC(memory);
    DeleteObject(colour);
    DeleteObject(mono);
}

TEST(Bitmaps, from_pixels_and_draw_pixels_with_a_mask) {
    display::Pixmap source(2, 2, 0x123456);
    source.set(1, 1, 0xABCDEF);
    HBITMAP bitmap = gdi::create_bitmap_from_pixels(source);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(gdi::bitmap_pixels(bitmap)->at(1, 1), 0xABCDEFu);
    DeleteObject(bitmap);

    Canvas canvas(4, 4);
    // One entry for each source pixel, row by row: entries 0 and 3 let (0, 0) and (1, 1) through,
    // which land at (1, 1) and (2, 2).
    std::vector<bool> mask{true, false, false, true};
    gdi::draw_pixels(canvas.dc, 1, 1, source, &mask);
    EXPECT_EQ(canvas.at(1, 1), 0x123456u);
    EXPECT_EQ(canvas.at(2, 1), white);
    EXPECT_EQ(canvas.at(1, 2), white);
    EXPECT_EQ(canvas.at(2, 2), 0xABCDEFu);
    gdi::draw_pixels(canvas.dc, 3, 3, source, nullptr);
    EXPECT_EQ(canvas.at(3, 3), 0x123456u) << "cut at the target's edge";
    std::vector<bool> shortMask{true};
    // Four entries are needed and one is given. Even pixel (0, 0), whose own entry is true, stays
    // undrawn.
    gdi::draw_pixels(canvas.dc, 0, 0, source, &shortMask);
    EXPECT_EQ(canvas.at(0, 0), white) << "a mask too short for the pixels is refused";
}

}  // namespace
