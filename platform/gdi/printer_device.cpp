// The printer's page as a device: what the drawing calls paint goes into the PDF page as
// cairo paths and images, and TextOut in the default font as real text.
#include "printer_device.h"

#include <cmath>

#include "cairo_library.h"
#include "device_context.h"
#include "kernel/charset.h"

namespace gdi {

namespace {

// Windows-1252 to UTF-8, for cairo; bytes the code page leaves undefined (controls) are left out.
std::string utf8_from_1252(const char* text, int count) {
    // Filters before converting, and judges the Unicode value rather than the byte: 0x80 is the
    // euro sign, U+20AC, and stays, while a byte whose code lands in 0x80 to 0x9F is dropped. The
    // result can thus have fewer characters than `count`.
    std::string printable;
    printable.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        char32_t c = kernel::unicode_from_cp1252((unsigned char)text[i]);
        if (c < 0x80 || c >= 0xA0) printable += text[i];
    }
    return kernel::utf8_from_cp1252(printable);
}

}  // namespace

// A test printer starts from the real font's metrics and overrides the sizes the test chose. Its
// font_size_ stays 0, because start_document() opens no cairo context for that kind.
PrinterDevice::PrinterDevice(const PrinterTarget& target) : target_(target) {
    if (target_.kind == PrinterTarget::Kind::Test) {
        metrics_ = printer_font().metrics;
        metrics_.tmHeight = int16_t(target_.font_height);
        // Four fifths of the cell lie above the baseline. The descent is found by subtraction, so
        // the two always add up to the height: 33 gives 26 and 7.
        metrics_.tmAscent = int16_t(target_.font_height * 4 / 5);
        metrics_.tmDescent = int16_t(target_.font_height - metrics_.tmAscent);
        metrics_.tmInternalLeading = 0;
        metrics_.tmExternalLeading = int16_t(target_.external_leading);
        metrics_.tmAveCharWidth = int16_t(target_.average_width);
        metrics_.tmMaxCharWidth = int16_t(target_.average_width);
    } else {
        metrics_ = printer_font().metrics;
        font_size_ = printer_font().size;
    }
}

PrinterDevice::~PrinterDevice() {
    // A context deleted in mid-job abandons it: nothing half-done is delivered.
    if (started_ && !cancelled_) {
        cancelled_ = true;
        if (PrintJob* j = job()) j->cancelled = true;
    }
    // Runs in every case: it closes and removes a temporary PDF that is still open, and finds
    // nothing to do after end_document() or abort_document().
    discard();
}

display::Region PrinterDevice::visible() const {
    return display::Region(display::IRect{0, 0, target_.page_width, target_.page_height});
}

int PrinterDevice::capability(int index) const {
    switch (index) {
    case TECHNOLOGY: return DT_RASPRINTER;
    case HORZRES: return target_.page_width;
    case VERTRES: return target_.page_height;
    // Millimetres, multiplied before dividing so that integer arithmetic loses only the fraction:
    // 2400 units give 609600 / 3000 = 203.
    case HORZSIZE: return target_.page_width * 254 / (printer_dpi * 10);
    case VERTSIZE: return target_.page_height * 254 / (printer_dpi * 10);
    case LOGPIXELSX:
    case LOGPIXELSY: return printer_dpi;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return display_capability(index);
    }
}

// Takes 0xRRGGBB and scales each channel to cairo's range of 0 to 1. It uses cairo_ unchecked, so
// callers test that first.
void PrinterDevice::set_color(uint32_t pixel) {
    cairo()->set_source_rgb(cairo_, ((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0,
                            (pixel & 0xFF) / 255.0);
}

void PrinterDevice::fill(const display::IRect& r, uint32_t pixel) {
    // Nothing is drawn outside a job or after a cancel, and cairo_ is null in a test printer's
    // job, which records text only.
    if (!printing() || !cairo_ || r.empty()) return;
    const CairoLibrary& c = *cairo();
    set_color(pixel);
    c.rectangle(cairo_, r.left, r.top, r.width(), r.height());
    c.fill(cairo_);
}

// Paper is white and cannot be read back, so only the operations that ignore the
// destination can be kept: black, white and the pattern.
void PrinterDevice::combine(const display::IRect& r, uint8_t rop, uint32_t pattern) {
    switch (rop) {
    case 0x00: fill(r, 0x000000); break;
    case 0xFF: fill(r, 0xFFFFFF); break;
    case 0xF0: fill(r, pattern); break;
    // The mask clears the top byte that the inversion sets: a pattern of 0xFF0000 becomes
    // 0x00FFFF.
    case 0x0F: fill(r, ~pattern & 0xFFFFFF); break;
    default: break;
    }
}

void PrinterDevice::blit(const display::IRect& r, const display::Pixmap& source, int sourceX, int sourceY,
                         uint8_t rop, uint32_t pattern, const std::vector<bool>* mask) {
    if (!printing() || !cairo_ || r.empty()) return;
    // 0xCC copies the source and 0x33 copies it inverted.
    if (rop != 0xCC && rop != 0x33) {  // other operations need the page's pixels
        combine(r, rop, pattern);
        return;
    }
    const CairoLibrary& c = *cairo();
    // The source is converted into an image of the size of `r`, where a value of 0 is fully
    // transparent and leaves the page as it was. The other pixels get full alpha, so cairo's
    // premultiplied format needs no change to their colours.
    cairo_surface_t* image = c.image_surface_create(CAIRO_FORMAT_ARGB32, r.width(), r.height());
    c.surface_flush(image);
    unsigned char* data = c.image_surface_get_data(image);
    int stride = c.image_surface_get_stride(image);
    for (int y = r.top; y < r.bottom; ++y) {
        // Rows are found by cairo's stride in bytes, which may be more than four times the width.
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y - r.top) * stride);
        for (int x = r.left; x < r.right; ++x) {
            int sx = x - sourceX, sy = y - sourceY;
            uint32_t value = 0;
            // The bounds test comes first, since the mask has one entry per source pixel, row by
            // row, and must not be indexed outside the source.
            if (source.inside(sx, sy) && (!mask || (*mask)[size_t(sy) * source.width + sx])) {
                uint32_t pixel = source.at(sx, sy);
                value = 0xFF000000 | (rop == 0x33 ? ~pixel & 0xFFFFFF : pixel);
            }
            row[x - r.left] = value;
        }
    }
    c.surface_mark_dirty(image);
    c.set_source_surface(cairo_, image, r.left, r.top);
    c.paint(cairo_);
    // Drops this function's reference; cairo keeps the image alive for as long as its context
    // still uses it as the source.
    c.surface_destroy(image);
}

void PrinterDevice::blend(const display::IRect& r, const Coverage& glyph, uint32_t pixel) {
    if (!printing() || !cairo_ || r.empty() || glyph.width <= 0 || glyph.height <= 0) return;
    const CairoLibrary& c = *cairo();
    // The coverage becomes an alpha mask through which the colour is painted. It is copied row by
    // row because the glyph's pitch and cairo's stride can differ.
    cairo_surface_t* image = c.image_surface_create(CAIRO_FORMAT_A8, glyph.width, glyph.height);
    c.surface_flush(image);
    unsigned char* data = c.image_surface_get_data(image);
    int stride = c.image_surface_get_stride(image);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) data[size_t(y) * stride + x] = glyph.data[size_t(y) * glyph.pitch + x];
    c.surface_mark_dirty(image);
    // Clipping in cairo only ever narrows, so without the save and restore the later drawing on
    // this page would stay confined to `r`.
    c.save(cairo_);
    c.rectangle(cairo_, r.left, r.top, r.width(), r.height());
    c.clip(cairo_);
    set_color(pixel);
    c.mask_surface(cairo_, image, glyph.x, glyph.y);
    c.restore(cairo_);
    c.surface_destroy(image);
}

void PrinterDevice::read(const display::IRect& r, display::Pixmap& out) const {
    out = display::Pixmap(r.width(), r.height(), 0xFFFFFF);
}

// Goes by the handle: only the stock system font counts as the printer's default.
bool PrinterDevice::uses_default_font(const DeviceContext& dc) const {
    return dc.font == HFONT(GetStockObject(SYSTEM_FONT));
}

bool PrinterDevice::show_text(const DeviceContext& dc, int x, int y, const char* text, int count) {
    // Recorded before the font is looked at, so a page lists text in other fonts too. new_frame()
    // moves the list into the job.
    if (printing()) page_.texts.push_back(PrintedText{x, y, std::string(text ? text : "", size_t(count))});
    if (!uses_default_font(dc)) return false;
    // True tells the caller that the text is dealt with, even where there is nothing to draw on.
    if (!printing() || !cairo_ || count == 0) return true;
    const CairoLibrary& c = *cairo();
    std::string utf8 = utf8_from_1252(text, count);
    if (dc.background_mode == OPAQUE) {
        set_color(display::pixel_from_colorref(dc.background_color & 0xFFFFFF));
        // The background covers `count` cells of the average width, which fits because the face is
        // monospaced: 10 characters of 30 units make 300.
        c.rectangle(cairo_, x, y, double(metrics_.tmAveCharWidth) * count, metrics_.tmHeight);
        c.fill(cairo_);
    }
    set_color(display::pixel_from_colorref(dc.text_color & 0xFFFFFF));
    // `y` is the top of the cell, but cairo places text by its baseline: with y 100 and an ascent
    // of 40 it starts at 140.
    c.move_to(cairo_, x, y + metrics_.tmAscent);
    c.show_text(cairo_, utf8.c_str());
    return true;
}

bool PrinterDevice::text_metrics(const DeviceContext& dc, TEXTMETRIC& metrics) const {
    if (!uses_default_font(dc)) return false;
    metrics = metrics_;
    return true;
}

bool PrinterDevice::text_extent(const DeviceContext& dc, const char* text, int count, DWORD& extent) const {
    if (!uses_default_font(dc)) return false;
    // Capped so that the width stays positive when the low word is read as a signed 16-bit number:
    // 1200 characters of 30 units would be 36000 and are reported as 32767.
    int width = std::min(count * metrics_.tmAveCharWidth, 0x7FFF);
    extent = DWORD(MAKELONG(WORD(width), WORD(metrics_.tmHeight)));
    return true;
}

}  // namespace gdi
