// Bitmaps: from the program's bits (1, 4, 24 or 32 bits a pixel) and from pixels.
#include <algorithm>

#include "device_context.h"
#include "gdi_internal.h"
#include "objects.h"

namespace gdi {

namespace {

// Large enough for any bitmap the program makes, small enough to refuse nonsense sizes.
constexpr long max_bitmap_pixels = 64L * 1024 * 1024;

bool supported_depth(int bitsPerPixel) {
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

uint32_t pixel_from_bits(const uint8_t* row, int x, int bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0;
    case 4: return vga_palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
    case 24: return uint32_t(row[x * 3 + 2]) << 16 | uint32_t(row[x * 3 + 1]) << 8 | row[x * 3];
    default: return uint32_t(row[x * 4 + 2]) << 16 | uint32_t(row[x * 4 + 1]) << 8 | row[x * 4];
    }
}

HBITMAP add_bitmap(display::Pixmap pixels, int bitsPerPixel) {
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->pixels = std::move(pixels);
    bitmap->bits_per_pixel = bitsPerPixel;
    return HBITMAP(add_object(std::move(bitmap)));
}

}  // namespace

HBITMAP create_bitmap_from_pixels(const display::Pixmap& pixels, bool picture) {
    if (pixels.width <= 0 || pixels.height <= 0) return HBITMAP();
    display::Pixmap copy = pixels;
    for (uint32_t& p : copy.pixels) p &= 0xFFFFFF;
    HBITMAP handle = add_bitmap(std::move(copy), 24);
    if (Bitmap* bitmap = bitmap_from(WORD(handle))) bitmap->art = picture;
    return handle;
}

const display::Pixmap* bitmap_pixels(HBITMAP handle) {
    Bitmap* bitmap = bitmap_from(WORD(handle));
    return bitmap ? &bitmap->pixels : nullptr;
}

}  // namespace gdi

using namespace gdi;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1 || !supported_depth(int(bitsPerPixel))) return HBITMAP();
    if (long(width) * height > max_bitmap_pixels) return HBITMAP();
    display::Pixmap pixels(width, height, 0);
    if (bits) {
        const auto* data = static_cast<const uint8_t*>(bits);
        int rowBytes = bitmap_row_bytes(width, int(bitsPerPixel));
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = data + size_t(y) * rowBytes;
            for (int x = 0; x < width; ++x) pixels.set(x, y, pixel_from_bits(row, x, int(bitsPerPixel)));
        }
    }
    return add_bitmap(std::move(pixels), int(bitsPerPixel));
}

// Compatible with the context's pixels: a memory context's bitmap, or the display's depth.
// Like the classic platform, a memory context that still holds its 1x1 start bitmap yields
// monochrome bitmaps.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    DeviceContext* dc = context_from(hdc);
    if (!dc) return HBITMAP();
    if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
    int depth = 24;
    if (Bitmap* selected = bitmap_from(WORD(dc->bitmap))) depth = selected->bits_per_pixel;
    return CreateBitmap(width, height, 1, UINT(depth), nullptr);
}
