// The PDF printer's page: what the drawing calls paint goes into it as cairo paths and images,
// and text in the printer's font as real text.
#include "pdf_printer.h"

#include <algorithm>
#include <cmath>

#include "cairo_library.h"
#include "gdi/device_context.h"
#include "gdi/fonts/face_aliases.h"
#include "gdi/fonts/fontconfig_library.h"
#include "gdi/fonts/font_matching.h"
#include "gdi/fonts/realized_font.h"
#include "gdi/objects.h"
#include "gdi/text.h"
#include "kernel/charset/charset.h"

namespace gdi {

namespace {

// Windows-1252 to UTF-8, for cairo, into `utf8`; bytes the code page leaves undefined
// (controls) are left out.
void utf8_from_1252(const char* text, int count, std::string& utf8) {
    utf8.clear();
    for (int i = 0; i < count; ++i) {
        char32_t c = kernel::unicode_from_cp1252((unsigned char)text[i]);
        if (c < 0x80) utf8 += char(c);
        else if (c < 0xA0) continue;
        else if (c < 0x800) utf8 += char(0xC0 | (c >> 6)), utf8 += char(0x80 | (c & 0x3F));
        else utf8 += char(0xE0 | (c >> 12)), utf8 += char(0x80 | ((c >> 6) & 0x3F)), utf8 += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

PdfPrinter::PdfPrinter(const PrinterTarget& target)
    : PrinterDevice(target, printer_font().metrics), font_size_(printer_font().size) {}

// Must happen here: once the base destructor runs, this class's discard can no longer be reached.
// The base then marks an unfinished job cancelled.
PdfPrinter::~PdfPrinter() { discard(); }

// Takes 0xRRGGBB and scales each part to 0..1, so 0xFF8000 becomes 1.0, 0.502, 0.0. Callers check
// cairo_ first.
void PdfPrinter::set_color(uint32_t pixel) {
    cairo()->set_source_rgb(cairo_, ((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0,
                            (pixel & 0xFF) / 255.0);
}

void PdfPrinter::mark(const display::IRect& r) {
    if (!r.empty()) marked_.push_back(r);
}

// Overlap with a single recorded area is enough. Areas filled with white count too, so at worst a
// needless box is drawn.
bool PdfPrinter::marked(const display::IRect& r) const {
    for (const display::IRect& area : marked_)
        if (!area.intersect(r).empty()) return true;
    return false;
}

void PdfPrinter::fill(const display::IRect& r, uint32_t pixel) {
    if (!printing() || !cairo_ || r.empty()) return;
    mark(r);
    const CairoLibrary& c = *cairo();
    set_color(pixel);
    c.rectangle(cairo_, r.left, r.top, r.width(), r.height());
    c.fill(cairo_);
}

// Paper is white and cannot be read back, so only the operations that ignore the
// destination can be kept: black, white and the pattern.
void PdfPrinter::combine(const display::IRect& r, uint8_t rop, uint32_t pattern) {
    // The rop is a truth table over pattern, source and destination. 0x0F is the inverted pattern:
    // 0xFF0000 becomes 0x00FFFF, the mask keeping the top byte clear. Unlisted operations leave
    // the page as it is.
    switch (rop) {
    case 0x00: fill(r, 0x000000); break;
    case 0xFF: fill(r, 0xFFFFFF); break;
    case 0xF0: fill(r, pattern); break;
    case 0x0F: fill(r, ~pattern & 0xFFFFFF); break;
    default: break;
    }
}

void PdfPrinter::blit(const display::IRect& r, const display::Pixmap& source, int sourceX, int sourceY,
                         uint8_t rop, uint32_t pattern, const std::vector<bool>* mask) {
    if (!printing() || !cairo_ || r.empty()) return;
    // 0xCC copies the source and 0x33 copies it inverted; neither needs the destination.
    if (rop != 0xCC && rop != 0x33) {  // other operations need the page's pixels
        combine(r, rop, pattern);
        return;
    }
    mark(r);
    const CairoLibrary& c = *cairo();
    cairo_surface_t* image = c.image_surface_create(CAIRO_FORMAT_ARGB32, r.width(), r.height());
    c.surface_flush(image);
    unsigned char* data = c.image_surface_get_data(image);
    int stride = c.image_surface_get_stride(image);
    for (int y = r.top; y < r.bottom; ++y) {
        // The stride is in bytes and may exceed four times the width, so the row is found before
        // the cast to pixels.
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y - r.top) * stride);
        for (int x = r.left; x < r.right; ++x) {
            // sourceX and sourceY are where the source's own corner falls on the page: with r.left
            // 100 and sourceX 90, the first column comes from source column 10.
            int sx = x - sourceX, sy = y - sourceY;
            uint32_t value = 0;
            // The inside test comes first because it keeps the mask index in range. Pixels that
            // fail stay 0, fully transparent, and what was painted there before shows through.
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
    // Cairo holds its own reference to a source surface, so ours can go at once.
    c.surface_destroy(image);
}

void PdfPrinter::blend(const display::IRect& r, const Coverage& glyph, uint32_t pixel) {
    if (!printing() || !cairo_ || r.empty() || glyph.width <= 0 || glyph.height <= 0) return;
    mark(r);
    const CairoLibrary& c = *cairo();
    cairo_surface_t* image = c.image_surface_create(CAIRO_FORMAT_A8, glyph.width, glyph.height);
    c.surface_flush(image);
    unsigned char* data = c.image_surface_get_data(image);
    int stride = c.image_surface_get_stride(image);
    // Copied byte by byte since the glyph's pitch and cairo's stride can differ.
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) data[size_t(y) * stride + x] = glyph.data[size_t(y) * glyph.pitch + x];
    c.surface_mark_dirty(image);
    // Save and restore confine the clip to this glyph; otherwise all later drawing would be cut to
    // r.
    c.save(cairo_);
    c.rectangle(cairo_, r.left, r.top, r.width(), r.height());
    c.clip(cairo_);
    set_color(pixel);
    c.mask_surface(cairo_, image, glyph.x, glyph.y);
    c.restore(cairo_);
    c.surface_destroy(image);
}

void PdfPrinter::set_text(const DeviceContext& dc, int x, int y, const char* text, int count) {
    if (!cairo_) return;
    const CairoLibrary& c = *cairo();
    use_printer_font();
    utf8_from_1252(text, count, utf8_);
    display::IRect box{x, y, x + metrics().tmAveCharWidth * count, y + metrics().tmHeight};
    uint32_t background = display::pixel_from_colorref(dc.background_color & 0xFFFFFF);
    // A white box over bare paper would change nothing on the page.
    if (dc.background_mode == OPAQUE && (background != 0xFFFFFF || marked(box))) {
        set_color(background);
        c.rectangle(cairo_, x, y, double(metrics().tmAveCharWidth) * count, metrics().tmHeight);
        c.fill(cairo_);
    }
    mark(box);
    set_color(display::pixel_from_colorref(dc.text_color & 0xFFFFFF));
    c.move_to(cairo_, x, y + metrics().tmAscent);
    c.show_text(cairo_, utf8_.c_str());
}

void PdfPrinter::use_printer_font() {
    if (!text_font_) return;
    const CairoLibrary& c = *cairo();
    c.select_font_face(cairo_, printer_font_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    c.set_font_size(cairo_, font_size_);
    text_font_.reset();
}

// The map keeps the reference, so callers must not destroy the face. Failures are stored as null
// too, and a file that cannot be opened is not tried again for every run.
cairo_font_face_t* PdfPrinter::face_of(const std::string& path, int index) {
    auto found = faces_.find({path, index});
    if (found != faces_.end()) return found->second;
    const FontconfigLibrary* fc = fontconfig_ready() ? fontconfig() : nullptr;
    cairo_font_face_t* face = nullptr;
    if (fc) {
        FcPattern* pattern = fc->PatternCreate();
        fc->PatternAddString(pattern, FC_FILE, (const FcChar8*)path.c_str());
        fc->PatternAddInteger(pattern, FC_INDEX, index);
        face = cairo()->ft_font_face_create_for_pattern(pattern);
        fc->PatternDestroy(pattern);
        // Cairo reports failure through an error object rather than null, so the status has to be
        // asked.
        if (face && cairo()->font_face_status(face) != CAIRO_STATUS_SUCCESS) {
            cairo()->font_face_destroy(face);
            face = nullptr;
        }
    }
    faces_[{path, index}] = face;
    return face;
}

// The face cairo is to find through fontconfig, as the font matching does: the old
// platform's names stand for their generic families, any other name for itself.
const char* cairo_family(const LOGFONT& lf) {
    bool fixedPitch = (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH;
    if (const FaceAlias* alias = face_alias(lf.lfFaceName, fixedPitch)) return alias->generic;
    return fixedPitch ? "monospace" : lf.lfFaceName;
}

// The context's font as cairo is to set it: the face, its size, and the horizontal scale that
// makes cairo's advances as wide as the face's own measured them. The scale is the font's, not
// each run's, so that a page's runs share one font matrix: cairo's advances differ from the
// whole units text is measured in only by rounding, which no run carries further than a
// fraction of a unit for each character.
void PdfPrinter::use_font(const DeviceContext& dc, const TextFace& measured) {
    const CairoLibrary& c = *cairo();
    const LOGFONT& lf = selected_font(dc).logfont;
    const TEXTMETRIC& tm = measured.metrics();
    // The very face the text was measured in; cairo's own choice by name where the face's
    // boldness or slant is made up, which cairo makes up by itself.
    const RealizedFont* realized = realized_font(selected_font(dc));
    CairoFont wanted;
    wanted.face = realized && !realized->synthesized() && !realized->file().path.empty()
                      ? face_of(realized->file().path, realized->file().index)
                      : nullptr;
    if (!wanted.face) {
        wanted.family = cairo_family(lf);
        wanted.slant = lf.lfItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL;
        wanted.weight = lf.lfWeight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL;
    }
    wanted.size = std::max(1, tm.tmHeight - tm.tmInternalLeading);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    wanted.letters_width = measured.width(letters, int(sizeof letters - 1));
    if (text_font_ && *text_font_ == wanted) return;
    if (wanted.face)
        c.set_font_face(cairo_, wanted.face);
    else
        c.select_font_face(cairo_, wanted.family.c_str(), cairo_font_slant_t(wanted.slant),
                           cairo_font_weight_t(wanted.weight));
    c.set_font_size(cairo_, wanted.size);
    cairo_text_extents_t extents{};
    c.text_extents(cairo_, letters, &extents);
    double scale = extents.x_advance > 0 && wanted.letters_width > 0 ? wanted.letters_width / extents.x_advance : 1;
    cairo_matrix_t matrix{wanted.size * scale, 0, 0, double(wanted.size), 0, 0};
    c.set_font_matrix(cairo_, &matrix);
    text_font_ = wanted;
}

bool PdfPrinter::set_text_in_font(const DeviceContext& dc, const TextFace& measured, int x, int y, const char* text,
                                  int count) {
    if (!cairo_) return true;
    const CairoLibrary& c = *cairo();
    const TEXTMETRIC& tm = measured.metrics();
    int width = measured.width(text, count);
    display::IRect box{x, y, x + width, y + tm.tmHeight};
    uint32_t background = display::pixel_from_colorref(dc.background_color & 0xFFFFFF);
    if (dc.background_mode == OPAQUE && (background != 0xFFFFFF || marked(box))) {
        set_color(background);
        c.rectangle(cairo_, x, y, width, tm.tmHeight);
        c.fill(cairo_);
    }
    mark(box);
    use_font(dc, measured);
    utf8_from_1252(text, count, utf8_);
    set_color(display::pixel_from_colorref(dc.text_color & 0xFFFFFF));
    c.move_to(cairo_, x, y + tm.tmAscent);
    c.show_text(cairo_, utf8_.c_str());
    return true;
}

}  // namespace gdi
