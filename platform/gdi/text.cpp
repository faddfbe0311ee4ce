// Text: TextOut, GetTextMetrics and GetTextExtent, and the raster face they use on every
// device that does not set text its own way.
#include "text.h"

#include "display/scale.h"
#include "painting.h"

namespace gdi {

using display::IRect;

RealizedFont* context_font(const DeviceContext& dc) { return realized_font(selected_font(dc)); }

std::unique_ptr<TextFace> Device::text_face(const DeviceContext& dc) {
    RealizedFont* font = context_font(dc);
    if (!font) return nullptr;
    // The face refers to a font owned by realized_font's cache, so it can be made and dropped for
    // each call.
    return std::make_unique<RasterFace>(*font);
}

// Two fonts are at work: font_ gives the layout in logical pixels, and `glyphs` the images at the
// device's scale.
void RasterFace::draw(DeviceContext& dc, int x, int y, const char* text, int count) {
    const TEXTMETRIC& tm = font_.metrics();
    int width = font_.width(text, count);
    // The overhang widens the cell so that a slanted last glyph isn't cut off; it is not part of
    // the measured width.
    IRect cell{x, y, x + width + font_.overhang(), y + tm.tmHeight};
    // Must come before the glyphs, or the background would cover them.
    if (dc.background_mode == OPAQUE) paint_rect(dc, cell, dc.background_color);
    int pen = x, baseline = y + tm.tmAscent;
    // A finer device gets the glyphs of the same face at its own size, each at the device
    // place of its pen position: the text is measured and laid out as on any screen, and
    // drawn sharp.
    display::Scale scale = dc.device->scale();
    RealizedFont& glyphs = font_.at_scale(scale);
    for (int i = 0; i < count; ++i) {
        unsigned char byte = (unsigned char)text[i];
        const Glyph& glyph = glyphs.glyph(byte);
        if (glyph.width > 0 && scale.unit()) {
            // At unit scale the bearings are in the same pixels as the pen: a baseline at 13 and a
            // top of 9 put the first row at 4.
            Coverage coverage{glyph.coverage.data(), glyph.width, glyph.height, glyph.width, pen + glyph.left,
                              baseline - glyph.top};
            paint_coverage(dc, cell, coverage, dc.text_color);
        } else if (glyph.width > 0) {
            // Here the bearings are device pixels and the pen is logical, so they can't be added
            // up; the pen position is passed separately as the anchor.
            Coverage coverage{glyph.coverage.data(), glyph.width, glyph.height, glyph.width, glyph.left, -glyph.top};
            paint_fine_coverage(dc, cell, coverage, pen, baseline, dc.text_color);
        }
        // Blank glyphs move the pen too, by the logical advance, which keeps the text as wide as
        // it was measured.
        pen += font_.advance(byte);
    }
    int thickness = font_.line_thickness();
    // Covers the measured width without the overhang; the intersection trims a thick bar at the
    // cell's edge.
    if (tm.tmUnderlined)
        paint_rect(dc, IRect{x, y + font_.underline_top(), x + width, y + font_.underline_top() + thickness}.intersect(cell),
                   dc.text_color);
    if (tm.tmStruckOut)
        paint_rect(dc, IRect{x, y + font_.strike_top(), x + width, y + font_.strike_top() + thickness}.intersect(cell),
                   dc.text_color);
}

void draw_mnemonic_underline(DeviceContext& dc, const TEXTMETRIC& metrics, int x, int right, int y) {
    // One row below the baseline row, but kept in the cell: ascent 13 of height 16 gives row 14,
    // ascent 15 gives row 15.
    int row = std::min(y + metrics.tmAscent + 1, y + metrics.tmHeight - 1);
    paint_rect(dc, {x, row, right, row + 1}, dc.text_color);
}

}  // namespace gdi

using namespace gdi;

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    DeviceContext* dc = drawing_context(hdc);
    if (!dc || count < 0 || (!text && count > 0)) return FALSE;
    std::unique_ptr<TextFace> face = dc->device->text_face(*dc);
    // Without a face, only an empty text counts as drawn.
    if (!face) return count == 0;
    face->draw(*dc, x, y, text, count);
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
    DeviceContext* dc = context_from(hdc);
    if (!dc || !metrics) return FALSE;
    std::unique_ptr<TextFace> face = dc->device->text_face(*dc);
    if (!face) return FALSE;
    *metrics = face->metrics();
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    DeviceContext* dc = context_from(hdc);
    if (!dc || count < 0 || (!text && count > 0)) return 0;
    std::unique_ptr<TextFace> face = dc->device->text_face(*dc);
    if (!face) return 0;
    // An empty text has no width but still reports the font's height.
    int width = count > 0 ? face->width(text, count) : 0;
    // Width goes in the low word and height in the high one. The width stops at 32767, so it stays
    // positive when read as a signed 16-bit number.
    return DWORD(MAKELONG(WORD(std::min(width, 0x7FFF)), WORD(face->metrics().tmHeight)));
}
