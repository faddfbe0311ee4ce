// Blocks of pixels: BitBlt, SetPixel, GetPixel and draw_pixels.
#include "gdi_internal.h"
#include "painting.h"
#include "raster_ops.h"

namespace gdi {

using display::IRect;
using display::Pixmap;

namespace {

constexpr COLORREF invalid_color = 0xFFFFFFFF;

bool in_drawable(const DeviceContext& dc, int x, int y) {
    for (const IRect& r : dc.drawable)
        if (r.contains(x, y)) return true;
    return false;
}

// Monochrome and colour pixels meet as the classic platform had them meet: a monochrome
// source paints its white in the destination's background colour and its black in the text
// colour; a colour source on a monochrome destination turns white where it has the source's
// background colour and black elsewhere.
void convert_for_destination(Pixmap& pixels, const DeviceContext& source, const DeviceContext& destination) {
    bool sourceMono = source.device->format() == PixelFormat::Monochrome;
    bool destinationMono = destination.device->format() == PixelFormat::Monochrome;
    if (sourceMono && !destinationMono) {
        uint32_t white = display::pixel_from_colorref(plain_color(destination.background_color));
        uint32_t black = display::pixel_from_colorref(plain_color(destination.text_color));
        for (uint32_t& p : pixels.pixels) p = p ? white : black;
    } else if (!sourceMono && destinationMono) {
        uint32_t background = reduce_to_format(display::pixel_from_colorref(plain_color(source.background_color)),
                                               source.device->format());
        for (uint32_t& p : pixels.pixels) p = p == background ? 0xFFFFFF : 0;
    }
}

}  // namespace

void draw_pixels(HDC hdc, int x, int y, const Pixmap& pixels, const std::vector<bool>* mask) {
    DeviceContext* dc = drawing_context(hdc);
    if (!dc || pixels.pixels.size() != size_t(pixels.width) * size_t(pixels.height)) return;
    if (mask && mask->size() < pixels.pixels.size()) return;
    IRect box{x, y, x + pixels.width, y + pixels.height};
    display::Scale scale = dc->device->scale();
    if (!scale.unit()) {
        Picture fine = scale_picture(pixels, mask, scale);
        paint_fine_pixels(*dc, box, fine.pixels, x, y, mask ? &fine.mask : nullptr);
        return;
    }
    paint_pixels(*dc, box, pixels, x, y, rop_index(SRCCOPY), 0, mask);
}

display::Scale dc_scale(HDC hdc) {
    DeviceContext* dc = context_from(hdc);
    return dc ? dc->device->scale() : display::Scale{};
}

void draw_fine_pixels(HDC hdc, int x, int y, int width, int height, const Pixmap& picture) {
    if (DeviceContext* dc = drawing_context(hdc)) paint_fine_pixels(*dc, {x, y, x + width, y + height}, picture, x, y, nullptr);
}

namespace {

// A resource picture copied whole from a memory context onto a finer screen is drawn anew
// for it; the picture of its pixels that (x, y) of the destination shows. Null where the copy
// is anything else.
const Picture* fine_art(const DeviceContext& source, const DeviceContext& destination, uint8_t rop) {
    display::Scale scale = destination.device->scale();
    if (scale.unit() || rop != rop_index(SRCCOPY) || source.context_kind != ContextKind::Memory ||
        destination.device->format() != PixelFormat::TrueColor)
        return nullptr;
    Bitmap* bitmap = bitmap_from(WORD(source.bitmap));
    if (!bitmap || !bitmap->art) return nullptr;
    if (!bitmap->fine || !(bitmap->fine_scale == scale)) {
        bitmap->fine = std::make_unique<Picture>(scale_picture(bitmap->pixels, nullptr, scale));
        bitmap->fine_scale = scale;
    }
    return bitmap->fine.get();
}

}  // namespace

}  // namespace gdi

using namespace gdi;

BOOL BitBlt(HDC to, int x, int y, int width, int height, HDC from, int fromX, int fromY, DWORD ropCode) {
    DeviceContext* destination = drawing_context(to);
    if (!destination) return FALSE;
    uint8_t rop = rop_index(ropCode);
    COLORREF pattern = 0;
    if (rop_uses_pattern(rop)) {
        const Brush& brush = selected_brush(*destination);
        if (brush.hollow) return TRUE;
        pattern = brush.color;
    }
    if (width <= 0 || height <= 0) return TRUE;
    if (!rop_uses_source(rop)) {
        paint_rop(*destination, {x, y, x + width, y + height}, rop, pattern);
        return TRUE;
    }
    DeviceContext* source = drawing_context(from);
    if (!source) return FALSE;
    // Only what the source has can be copied; the rest of the destination is left alone.
    IRect wanted{fromX, fromY, fromX + width, fromY + height};
    IRect available = wanted.intersect(source->device->visible().bounds());
    if (available.empty()) return TRUE;
    IRect target = available.offset(x - fromX, y - fromY);
    if (const Picture* art = fine_art(*source, *destination, rop)) {
        paint_fine_pixels(*destination, target, art->pixels, x - fromX, y - fromY, nullptr);
        return TRUE;
    }
    Pixmap pixels;
    source->device->read(available, pixels);
    convert_for_destination(pixels, *source, *destination);
    paint_pixels(*destination, target, pixels, target.left, target.top, rop, pattern, nullptr);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = drawing_context(hdc);
    if (!dc || !in_drawable(*dc, x, y)) return invalid_color;
    paint_rect(*dc, {x, y, x + 1, y + 1}, color);
    uint32_t pixel = 0;
    dc->device->read(x, y, pixel);
    return display::colorref_from_pixel(pixel);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = drawing_context(hdc);
    uint32_t pixel = 0;
    if (!dc || !in_drawable(*dc, x, y) || !dc->device->read(x, y, pixel)) return invalid_color;
    return display::colorref_from_pixel(pixel);
}
