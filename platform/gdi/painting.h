// Painting computed geometry through a context's clip: the one path by which the drawing
// calls reach the device, so that every pixel written honours the clip region.
#pragma once

#include <vector>

#include "device_context.h"

namespace gdi {

// Fills r (context coordinates) with a colour reference.
void paint_rect(DeviceContext& dc, const display::IRect& r, COLORREF color);
// Applies a raster operation without source over r, with `pattern` as a colour reference.
void paint_rop(DeviceContext& dc, const display::IRect& r, uint8_t rop, COLORREF pattern);
// Blits `source` (whose (0, 0) lies at (sourceX, sourceY)) over r.
void paint_pixels(DeviceContext& dc, const display::IRect& r, const display::Pixmap& source, int sourceX,
                  int sourceY, uint8_t rop, COLORREF pattern, const std::vector<bool>* mask);
// Blends a glyph in `color`, within `limit`.
void paint_coverage(DeviceContext& dc, const display::IRect& limit, const Coverage& glyph, COLORREF color);
// The same on a device of a scale other than 1, for a glyph rendered at the device's size
// (Device::blend_fine): `limit` is in context coordinates, the glyph's place in device pixels
// from (anchorX, anchorY).
void paint_fine_coverage(DeviceContext& dc, const display::IRect& limit, const Coverage& glyph, int anchorX,
                         int anchorY, COLORREF color);
// Fills the device pixels `pixels`, counted from the device pixel of (anchorX, anchorY), within
// `limit` (Device::fill_fine).
void paint_fine_rect(DeviceContext& dc, const display::IRect& limit, const display::IRect& pixels, int anchorX,
                     int anchorY, COLORREF color);
// Copies a picture drawn for the device's resolution with its top-left at the device pixel of
// (x, y), within `limit` (Device::blit_fine).
void paint_fine_pixels(DeviceContext& dc, const display::IRect& limit, const display::Pixmap& picture, int x, int y,
                       const std::vector<bool>* mask);

// Rectangles from two corners in any order.
display::IRect ordered_rect(int left, int top, int right, int bottom);

}  // namespace gdi
