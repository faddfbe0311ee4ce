// Text: TextOut, GetTextMetrics and GetTextExtent.
#include "text.h"

#include "painting.h"
#include "printer_device.h"

namespace gdi {

using display::IRect;

RealizedFont* context_font(const DeviceContext& dc) { return realized_font(selected_font(dc)); }

void draw_run(DeviceContext& dc, RealizedFont& font, int x, int y, const char* text, int count) {
    const TEXTMETRIC& tm = font.metrics();
    int width = font.width(text, count);
    IRect cell{x, y, x + width + font.overhang(), y + tm.tmHeight};
    if (dc.background_mode == OPAQUE) paint_rect(dc, cell, dc.background_color);
    int pen = x, baseline = y + tm.tmAscent;
    for (int i = 0; i < count; ++i) {
        unsigned char byte = (unsigned char)text[i];
        const Glyph& glyph = font.glyph(byte);
        if (glyph.width > 0) {
            Coverage coverage{glyph.coverage.data(), glyph.width, glyph.height, glyph.width, pen + glyph.left,
                              baseline - glyph.top};
            paint_coverage(dc, cell, coverage, dc.text_color);
        }
        pen += font.advance(byte);
    }
    int thickness = font.line_thickness();
    if (tm.tmUnderlined)
        paint_rect(dc, IRect{x, y + font.underline_top(), x + width, y + font.underline_top() + thickness}.intersect(cell),
                   dc.text_color);
    if (tm.tmStruckOut)
        paint_rect(dc, IRect{x, y + font.strike_top(), x + width, y + font.strike_top() + thickness}.intersect(cell),
                   dc.text_color);
}

void draw_mnemonic_underline(DeviceContext& dc, const RealizedFont& font, int x, int right, int y) {
    int row = std::min(y + font.metrics().tmAscent + 1, y + font.metrics().tmHeight - 1);
    paint_rect(dc, {x, row, right, row + 1}, dc.text_color);
}

}  // namespace gdi

using namespace gdi;

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    DeviceContext* dc = drawing_context(hdc);
    if (!dc || count < 0 || (!text && count > 0)) return FALSE;
    // A printer page sets its default font as real text.
    if (PrinterDevice* printer = dc->device->printer())
        if (printer->show_text(*dc, x, y, text, count)) return TRUE;
    if (count == 0) return TRUE;
    RealizedFont* font = context_font(*dc);
    if (!font) return FALSE;
    draw_run(*dc, *font, x, y, text, count);
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
    DeviceContext* dc = context_from(hdc);
    if (!dc || !metrics) return FALSE;
    if (PrinterDevice* printer = dc->device->printer())
        if (printer->text_metrics(*dc, *metrics)) return TRUE;
    RealizedFont* font = context_font(*dc);
    if (!font) return FALSE;
    *metrics = font->metrics();
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    DeviceContext* dc = context_from(hdc);
    if (!dc || count < 0 || (!text && count > 0)) return 0;
    DWORD extent = 0;
    if (PrinterDevice* printer = dc->device->printer())
        if (printer->text_extent(*dc, text, count, extent)) return extent;
    RealizedFont* font = context_font(*dc);
    if (!font) return 0;
    int width = count > 0 ? font->width(text, count) : 0;
    return DWORD(MAKELONG(WORD(std::min(width, 0x7FFF)), WORD(font->metrics().tmHeight)));
}
