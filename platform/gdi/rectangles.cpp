// Rectangles: Rectangle, FillRect, FrameRect, InvertRect, DrawFocusRect and PatBlt.
#include <algorithm>

#include "lines.h"
#include "painting.h"
#include "raster_ops.h"

namespace gdi {

using display::IRect;

namespace {

// Dashes apply only to pens up to one pixel wide; a wider pen of a dashed style gets a solid
// outline.
bool styled(const Pen& pen) { return pen.style >= PS_DASH && pen.style <= PS_DASHDOTDOT && pen.width <= 1; }

// A solid outline drawn inside the box, `width` pixels thick, and what it leaves inside.
struct FramedBox {
    std::vector<IRect> outline;
    IRect inside;
};

// The thickness is limited to half the box, rounded up, so the bands stay within it. A 5 by 3 box
// with width 4 gets 2: the top and bottom bands then share the middle row, and the sides and
// inside come out empty. Since bands can overlap, they suit painting in one color but not
// inverting.
FramedBox frame_inside(const IRect& box, int width) {
    FramedBox shape;
    int w = std::min({width, (box.width() + 1) / 2, (box.height() + 1) / 2});
    shape.outline = {
        {box.left, box.top, box.right, box.top + w},
        {box.left, box.bottom - w, box.right, box.bottom},
        {box.left, box.top + w, box.left + w, box.bottom - w},
        {box.right - w, box.top + w, box.right, box.bottom - w},
    };
    shape.inside = {box.left + w, box.top + w, box.right - w, box.bottom - w};
    return shape;
}

IRect from_rect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

}  // namespace gdi

using namespace gdi;

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = drawing_context(hdc);
    if (!dc) return FALSE;
    IRect box = ordered_rect(left, top, right, bottom);
    const Pen& pen = selected_pen(*dc);
    const Brush& brush = selected_brush(*dc);
    if (pen.style == PS_NULL) {
        // Without an outline the fill stops one pixel short of the right and bottom edges, as
        // on the classic platform; programs size their fills by it.
        if (!brush.hollow) paint_rect(*dc, {box.left, box.top, box.right - 1, box.bottom - 1}, brush.color);
        return TRUE;
    }
    if (box.empty()) return TRUE;
    FramedBox shape = frame_inside(box, pen.width);
    if (!brush.hollow) paint_rect(*dc, shape.inside, brush.color);
    if (styled(pen)) {
        // The path runs through pixels, so its far corner is one short of the half-open right and
        // bottom. The first point is repeated to close the outline.
        int r = box.right - 1, b = box.bottom - 1;
        stroke_path(*dc, {{box.left, box.top}, {r, box.top}, {r, b}, {box.left, b}, {box.left, box.top}});
    } else {
        for (const IRect& band : shape.outline) paint_rect(*dc, band, pen.color);
    }
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brushHandle) {
    DeviceContext* dc = drawing_context(hdc);
    Brush* brush = brush_from(WORD(brushHandle));
    if (!dc || !rect || !brush) return 0;
    // A hollow brush paints nothing, yet the call still succeeds; 0 is kept for a bad context,
    // rectangle or brush.
    if (!brush->hollow) paint_rect(*dc, from_rect(*rect), brush->color);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brushHandle) {
    DeviceContext* dc = drawing_context(hdc);
    Brush* brush = brush_from(WORD(brushHandle));
    if (!dc || !rect || !brush) return 0;
    IRect box = from_rect(*rect);
    if (box.empty() || brush->hollow) return 1;
    for (const IRect& band : frame_inside(box, 1).outline) paint_rect(*dc, band, brush->color);
    return 1;
}

void InvertRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = drawing_context(hdc);
    if (!dc || !rect) return;
    // DSTINVERT looks only at the destination, so the pattern passed is irrelevant, and a second
    // call restores the pixels.
    paint_rop(*dc, from_rect(*rect), rop_index(DSTINVERT), 0);
}

// Every other pixel of the border inverted: drawing it twice restores what was there.
void DrawFocusRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = drawing_context(hdc);
    if (!dc || !rect) return;
    IRect box = from_rect(*rect);
    if (box.empty()) return;
    auto dot = [&](int x, int y) {
        // The dots follow the context's coordinates, not the box's corner, so the same rectangle
        // hits the same pixels each time.
        if ((x + y) % 2 == 0) paint_rop(*dc, {x, y, x + 1, y + 1}, rop_index(DSTINVERT), 0);
    };
    for (int x = box.left; x < box.right; ++x) {
        dot(x, box.top);
        // In a box one row high the bottom row is the top row, and inverting it again would wipe
        // out the dots.
        if (box.bottom - 1 > box.top) dot(x, box.bottom - 1);
    }
    // Skips the corner rows, which the loop above has done; inverting a corner twice would undo
    // it.
    for (int y = box.top + 1; y < box.bottom - 1; ++y) {
        dot(box.left, y);
        if (box.right - 1 > box.left) dot(box.right - 1, y);
    }
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD ropCode) {
    DeviceContext* dc = drawing_context(hdc);
    uint8_t rop = rop_index(ropCode);
    // There is no source here, so operations that need one are refused: SRCCOPY (0xCC) fails,
    // PATCOPY (0xF0) passes.
    if (!dc || rop_uses_source(rop)) return FALSE;
    const Brush& brush = selected_brush(*dc);
    // A hollow brush has no pattern to apply, which counts as success. Operations without a
    // pattern, such as DSTINVERT, go on whatever the brush.
    if (rop_uses_pattern(rop) && brush.hollow) return TRUE;
    paint_rop(*dc, ordered_rect(x, y, x + width, y + height), rop, brush.color);
    return TRUE;
}
