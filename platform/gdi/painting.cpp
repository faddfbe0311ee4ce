/*
 * Carries shapes, raster operations, pictures and glyphs to the device of a context. The functions
 * share one pattern: cut the target rectangle by each area in the context's drawable list and hand
 * the non-empty parts to the device. Colour references are first reduced to RGB and turned into
 * device pixels. The functions without "fine" in their names also mark a memory context's bitmap
 * as drawn into, so that its finer copy is not used with outdated contents.
 */
#include "painting.h"

#include <algorithm>

namespace gdi {

using display::IRect;

namespace {

// A picture drawn into is the program's own from then on: it is no longer drawn anew.
void drawn_into(DeviceContext& dc) {
    // Only a memory context draws into a bitmap object, so other kinds have no picture to mark.
    if (dc.context_kind != ContextKind::Memory) return;
    if (Bitmap* bitmap = bitmap_from(WORD(dc.bitmap))) {
        bitmap->art = false;
        // The finer copy was made from the earlier pixels and would no longer match, so it is
        // released along with the mark.
        bitmap->fine.reset();
    }
}

}  // namespace

void paint_rect(DeviceContext& dc, const IRect& r, COLORREF color) {
    // An empty rectangle returns before drawn_into, so a call that can paint nothing leaves the
    // bitmap's art mark alone.
    if (r.empty()) return;
    drawn_into(dc);
    uint32_t pixel = display::pixel_from_colorref(plain_color(color));
    for (const IRect& area : dc.drawable) {
        IRect part = r.intersect(area);
        if (!part.empty()) dc.device->fill(part, pixel);
    }
}

void paint_rop(DeviceContext& dc, const IRect& r, uint8_t rop, COLORREF pattern) {
    if (r.empty()) return;
    drawn_into(dc);
    uint32_t pixel = display::pixel_from_colorref(plain_color(pattern));
    // The areas must not overlap: an inverting operation applied twice to a pixel would restore
    // it.
    for (const IRect& area : dc.drawable) {
        IRect part = r.intersect(area);
        if (!part.empty()) dc.device->combine(part, rop, pixel);
    }
}

void paint_pixels(DeviceContext& dc, const IRect& r, const display::Pixmap& source, int sourceX, int sourceY,
                  uint8_t rop, COLORREF pattern, const std::vector<bool>* mask) {
    if (r.empty()) return;
    drawn_into(dc);
    uint32_t pixel = display::pixel_from_colorref(plain_color(pattern));
    for (const IRect& area : dc.drawable) {
        IRect part = r.intersect(area);
        // The source position is passed unchanged for each part because it says where the source's
        // (0, 0) lies, not where the part begins.
        if (!part.empty()) dc.device->blit(part, source, sourceX, sourceY, rop, pixel, mask);
    }
}

void paint_coverage(DeviceContext& dc, const IRect& limit, const Coverage& glyph, COLORREF color) {
    drawn_into(dc);
    // A glyph 8 wide at x = 20 with a limit ending at 25 is cut to 20 through 24.
    IRect box = limit.intersect(IRect{0, 0, glyph.width, glyph.height}.offset(glyph.x, glyph.y));
    if (box.empty()) return;
    uint32_t pixel = display::pixel_from_colorref(plain_color(color));
    for (const IRect& area : dc.drawable) {
        IRect part = box.intersect(area);
        if (!part.empty()) dc.device->blend(part, glyph, pixel);
    }
}

void paint_fine_coverage(DeviceContext& dc, const IRect& limit, const Coverage& glyph, int anchorX, int anchorY,
                         COLORREF color) {
    uint32_t pixel = display::pixel_from_colorref(plain_color(color));
    for (const IRect& area : dc.drawable) {
        IRect part = limit.intersect(area);
        // Clipping happens in context coordinates, while the anchor goes through uncut so that
        // each part places the glyph alike.
        if (!part.empty()) dc.device->blend_fine(part, glyph, anchorX, anchorY, pixel);
    }
}

void paint_fine_rect(DeviceContext& dc, const IRect& limit, const IRect& pixels, int anchorX, int anchorY,
                     COLORREF color) {
    uint32_t pixel = display::pixel_from_colorref(plain_color(color));
    for (const IRect& area : dc.drawable) {
        IRect part = limit.intersect(area);
        if (!part.empty()) dc.device->fill_fine(part, pixels, anchorX, anchorY, pixel);
    }
}

void paint_fine_pixels(DeviceContext& dc, const IRect& limit, const display::Pixmap& picture, int x, int y,
                       const std::vector<bool>* mask) {
    for (const IRect& area : dc.drawable) {
        IRect part = limit.intersect(area);
        if (!part.empty()) dc.device->blit_fine(part, picture, x, y, mask);
    }
}

IRect ordered_rect(int left, int top, int right, int bottom) {
    // Corners (10, 2) and (3, 8) give left 3, top 2, right 10, bottom 8.
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

}  // namespace gdi
