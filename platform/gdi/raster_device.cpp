/*
 * Draws fills, raster operations, pictures and glyph coverage into a Pixmap. Rectangles arrive in
 * context pixels; in_target() adds the origin and clips to the target's logical size, and
 * device_pixels() scales that to the pixels really written. Colours go through reduce_to_format(),
 * so what is written suits the target's format. The drawing calls do not consult clip_: it shows
 * in visible(), and in the reading of single pixels.
 */
#include "raster_device.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "raster_ops.h"

namespace gdi {

using display::IRect;
using display::Pixmap;

namespace {

// Picks the palette entry with the smallest squared distance in red, green and blue. A distance of
// -1 means that none has been tried yet, and on a tie the earlier entry wins.
uint32_t nearest_vga(uint32_t pixel) {
    int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    uint32_t best = 0;
    long bestDistance = -1;
    for (uint32_t entry : vga_palette) {
        int dr = r - int((entry >> 16) & 0xFF), dg = g - int((entry >> 8) & 0xFF), db = b - int(entry & 0xFF);
        long distance = long(dr) * dr + long(dg) * dg + long(db) * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = entry;
        }
    }
    return best;
}

}  // namespace

uint32_t reduce_to_format(uint32_t pixel, PixelFormat format) {
    pixel &= 0xFFFFFF;
    switch (format) {
    case PixelFormat::TrueColor: return pixel;
    case PixelFormat::Vga16: return nearest_vga(pixel);
    case PixelFormat::Monochrome: {
        int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        // Weighted brightness, with weights that add up to 100: pure green gives 150 and turns
        // white, pure red gives 76 and turns black.
        return (r * 30 + g * 59 + b * 11) / 100 >= 128 ? 0xFFFFFF : 0;
    }
    }
    return pixel;
}

RasterDevice::RasterDevice(Pixmap* target, int originX, int originY, const display::Region& clip,
                           PixelFormat format, display::Scale scale)
    : target_(target), originX_(originX), originY_(originY), clip_(clip), whole_target_(false),
      format_(format), scale_(scale) {}

// From here on the whole pixmap is the drawing area: the origin is zero and clip_ is no longer
// looked at. The scale stays as it was.
void RasterDevice::retarget(Pixmap* target, PixelFormat format) {
    target_ = target;
    format_ = format;
    whole_target_ = true;
    originX_ = originY_ = 0;
}

display::Region RasterDevice::visible() const {
    IRect bounds{0, 0, scale_.logical_cover(target_->width), scale_.logical_cover(target_->height)};
    display::Region region = whole_target_ ? display::Region(bounds) : clip_;
    region.intersect(bounds);
    // Bounds and clip are in target coordinates; taking the origin off gives the region in the
    // context's own.
    region.offset(-originX_, -originY_);
    return region;
}

IRect RasterDevice::in_target(const IRect& r) const {
    return r.offset(originX_, originY_)
        .intersect({0, 0, scale_.logical_cover(target_->width), scale_.logical_cover(target_->height)});
}

IRect RasterDevice::device_pixels(const IRect& r) const {
    // The second clip holds the scaled rectangle within the pixmap, however the scaling rounds.
    return scale_.device(in_target(r)).intersect({0, 0, target_->width, target_->height});
}

void RasterDevice::fill(const IRect& r, uint32_t pixel) {
    drawn_ = true;
    IRect t = device_pixels(r);
    if (t.empty()) return;
    pixel = reduce_to_format(pixel, format_);
    // Wide areas fill one row and copy it down: a copy moves whole vector words at a time.
    uint32_t* first = target_->row(t.top) + t.left;
    std::fill(first, first + t.width(), pixel);
    size_t bytes = size_t(t.width()) * sizeof(uint32_t);
    if (t.width() >= 16) {
        for (int y = t.top + 1; y < t.bottom; ++y) std::memcpy(target_->row(y) + t.left, first, bytes);
    } else {
        for (int y = t.top + 1; y < t.bottom; ++y) std::fill(target_->row(y) + t.left, target_->row(y) + t.right, pixel);
    }
}

void RasterDevice::combine(const IRect& r, uint8_t rop, uint32_t pattern) {
    // An operation that does not read the destination paints one colour.
    if (!rop_uses_destination(rop)) {
        // There is no source here and the destination does not matter, so zeros stand in for both.
        // fill() then does the clipping and marks the device as drawn on.
        fill(r, apply_rop(rop, reduce_to_format(pattern, format_), 0, 0));
        return;
    }
    drawn_ = true;
    IRect t = device_pixels(r);
    if (t.empty()) return;
    // The pattern is reduced before the operation, and the result again after it: combining two
    // palette colours can give one outside the palette, and an inversion also sets the unused top
    // byte.
    pattern = reduce_to_format(pattern, format_);
    for (int y = t.top; y < t.bottom; ++y) {
        uint32_t* row = target_->row(y);
        for (int x = t.left; x < t.right; ++x)
            row[x] = reduce_to_format(apply_rop(rop, pattern, 0, row[x]), format_);
    }
}

void RasterDevice::blit(const IRect& r, const Pixmap& source, int sourceX, int sourceY, uint8_t rop,
                        uint32_t pattern, const std::vector<bool>* mask) {
    drawn_ = true;
    IRect t = in_target(r);
    // Source pixel of context (x, y) is (x - sourceX, y - sourceY); keep to the source too.
    IRect sourceBox = IRect{0, 0, source.width, source.height}.offset(sourceX + originX_, sourceY + originY_);
    // Cut to the source in logical pixels, before scaling, so that the rows and columns looked up
    // below exist in it. With sourceX 10 and an origin of 5, source column 0 lies at target column
    // 15.
    t = scale_.device(t.intersect(sourceBox)).intersect({0, 0, target_->width, target_->height});
    if (t.empty()) return;
    pattern = reduce_to_format(pattern, format_);
    int dx = sourceX + originX_, dy = sourceY + originY_;
    // On a finer device each source pixel covers the device pixels of its logical one; the
    // source columns of the device columns are found once.
    bool unit = scale_.unit();
    std::vector<int> columns;
    if (!unit)
        for (int x = t.left; x < t.right; ++x) columns.push_back(scale_.logical(x) - dx);
    for (int y = t.top; y < t.bottom; ++y) {
        uint32_t* row = target_->row(y);
        int sy = (unit ? y : scale_.logical(y)) - dy;
        const uint32_t* from = source.row(sy);
        size_t maskRow = size_t(sy) * source.width;
        for (int x = t.left; x < t.right; ++x) {
            int sx = unit ? x - dx : columns[size_t(x - t.left)];
            if (mask && !(*mask)[maskRow + sx]) continue;
            uint32_t s = from[sx];
            // A plain copy needs no raster operation, but is still reduced to the target's format.
            row[x] = reduce_to_format(rop == 0xCC ? s : apply_rop(rop, pattern, s, row[x]), format_);
        }
    }
}

void RasterDevice::blend(const IRect& r, const Coverage& glyph, uint32_t pixel) {
    // Coverage in context pixels lies on the device pixels of its logical ones only at scale
    // 1; text on a finer device comes through blend_fine.
    if (!scale_.unit()) return;
    blend_device(in_target(r), glyph, glyph.x + originX_, glyph.y + originY_, pixel);
}

void RasterDevice::blend_fine(const IRect& r, const Coverage& glyph, int anchorX, int anchorY, uint32_t pixel) {
    // The anchor is in context pixels and is scaled, while the glyph's own offset is already in
    // device pixels and is added afterwards.
    blend_device(device_pixels(r), glyph, scale_.device(anchorX + originX_) + glyph.x,
                 scale_.device(anchorY + originY_) + glyph.y, pixel);
}

void RasterDevice::blit_fine(const IRect& r, const Pixmap& picture, int anchorX, int anchorY,
                             const std::vector<bool>* mask) {
    drawn_ = true;
    int px = scale_.device(anchorX + originX_), py = scale_.device(anchorY + originY_);
    IRect t = device_pixels(r).intersect(IRect{0, 0, picture.width, picture.height}.offset(px, py));
    for (int y = t.top; y < t.bottom; ++y) {
        uint32_t* row = target_->row(y);
        const uint32_t* from = picture.row(y - py) - px;
        // For the first row this unsigned value wraps below zero, and adding `x`, which is never
        // less than `px` here, brings it back: with px 100, column 100 of row 0 gives index 0.
        size_t maskRow = size_t(y - py) * picture.width - px;
        for (int x = t.left; x < t.right; ++x)
            if (!mask || (*mask)[maskRow + x]) row[x] = reduce_to_format(from[x], format_);
    }
}

void RasterDevice::fill_fine(const IRect& r, const IRect& pixels, int anchorX, int anchorY, uint32_t pixel) {
    // `pixels` is measured in device pixels from the scaled anchor, so it can describe shapes
    // finer than a logical pixel; `r` limits it.
    IRect t = device_pixels(r).intersect(
        pixels.offset(scale_.device(anchorX + originX_), scale_.device(anchorY + originY_)));
    if (t.empty()) return;
    pixel = reduce_to_format(pixel, format_);
    for (int y = t.top; y < t.bottom; ++y) std::fill(target_->row(y) + t.left, target_->row(y) + t.right, pixel);
}

void RasterDevice::blend_device(const IRect& area, const Coverage& glyph, int gx, int gy, uint32_t pixel) {
    drawn_ = true;
    IRect t = area.intersect(IRect{0, 0, glyph.width, glyph.height}.offset(gx, gy));
    if (t.empty()) return;
    uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    uint32_t solid = reduce_to_format(pixel, format_);
    for (int y = t.top; y < t.bottom; ++y) {
        uint32_t* row = target_->row(y);
        // Shifted left by `gx` so that the target column indexes it directly.
        const uint8_t* coverage = glyph.data + size_t(y - gy) * glyph.pitch - gx;
        for (int x = t.left; x < t.right; ++x) {
            uint32_t a = coverage[x];
            // No coverage leaves the pixel alone, and full coverage writes the colour reduced once
            // before the loop; only the edges are mixed.
            if (a == 0) continue;
            if (a == 255) {
                row[x] = solid;
                continue;
            }
            uint32_t d = row[x], keep = 255 - a;
            // Adding 127 rounds to the nearest value: red 200 over 50 at coverage 100 gives 27750
            // / 255, which is 108.8 and becomes 109 where plain division would give 108.
            uint32_t nr = (red * a + ((d >> 16) & 0xFF) * keep + 127) / 255;
            uint32_t ng = (green * a + ((d >> 8) & 0xFF) * keep + 127) / 255;
            uint32_t nb = (blue * a + (d & 0xFF) * keep + 127) / 255;
            uint32_t mixed = (nr << 16) | (ng << 8) | nb;
            row[x] = format_ == PixelFormat::TrueColor ? mixed : reduce_to_format(mixed, format_);
        }
    }
}

// A logical pixel of a finer device reads as the first of its device pixels.
bool RasterDevice::read(int x, int y, uint32_t& pixel) const {
    int tx = x + originX_, ty = y + originY_;
    int dx = scale_.device(tx), dy = scale_.device(ty);
    if (tx < 0 || ty < 0 || !target_->inside(dx, dy)) return false;
    // clip_ is in target coordinates, hence the test with the origin added.
    if (!whole_target_ && !clip_.contains(tx, ty)) return false;
    pixel = target_->at(dx, dy);
    return true;
}

void RasterDevice::read(const IRect& r, Pixmap& out) const {
    // `out` has the full size asked for; parts of `r` beyond the target keep the value a new
    // Pixmap starts with.
    out = Pixmap(r.width(), r.height());
    IRect t = in_target(r);
    if (scale_.unit()) {
        // Target columns go back to columns of `out` by taking off the origin and r.left: with an
        // origin of 5 and r.left of -8, target column 0 lands in column 3.
        for (int y = t.top; y < t.bottom; ++y)
            std::copy(target_->row(y) + t.left, target_->row(y) + t.right,
                      out.row(y - originY_ - r.top) + (t.left - originX_ - r.left));
        return;
    }
    // On a scaled device one device pixel is sampled for each logical one, so `out` stays in
    // logical size.
    for (int y = t.top; y < t.bottom; ++y)
        for (int x = t.left; x < t.right; ++x)
            out.set(x - originX_ - r.left, y - originY_ - r.top, target_->at(scale_.device(x), scale_.device(y)));
}

}  // namespace gdi
