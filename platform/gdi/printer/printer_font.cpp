// The printer's default font: a monospaced face measured with cairo, so that what
// GetTextMetrics reports is what cairo sets in the PDF.
#include <cmath>

#include "cairo_library.h"
#include "pdf_printer.h"

namespace gdi {

namespace {

void measure(const CairoLibrary& c, cairo_font_extents_t& font, cairo_text_extents_t& x, double probe) {
    cairo_surface_t* surface = c.image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = c.create(surface);
    c.select_font_face(cr, printer_font_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Unhinted metrics scale linearly with the size, as the PDF's text does.
    cairo_font_options_t* options = c.font_options_create();
    c.font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    c.font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    c.set_font_options(cr, options);
    c.font_options_destroy(options);

    c.set_font_size(cr, probe);
    c.font_extents(cr, &font);
    c.text_extents(cr, "x", &x);
    c.destroy(cr);
    c.surface_destroy(surface);
}

PrinterFont measure_printer_font() {
    const double probe = 100;
    cairo_font_extents_t font{};
    cairo_text_extents_t x{};
    // Without the library nothing prints, but the program still lays its pages out.
    if (const CairoLibrary* c = cairo()) measure(*c, font, x, probe);

    PrinterFont result;
    double cell = font.ascent + font.descent;
    if (cell <= 0 || x.x_advance <= 0) cell = probe, x.x_advance = probe * 0.6;
    // Chosen so that the advance is a whole number of units: every character then starts
    // exactly where the metrics put it.
    double size = printer_font_height * probe / cell;
    double advance = std::max(1.0, std::round(x.x_advance * size / probe));
    size = advance * probe / x.x_advance;
    double scale = size / probe;

    PrinterFontSizes sizes;
    sizes.height = int(std::lround(cell * scale));
    sizes.ascent = int(std::lround(font.ascent * scale));
    sizes.internal_leading = std::max(0, sizes.height - int(std::lround(size)));
    sizes.external_leading = int(std::max(0L, std::lround((font.height - cell) * scale)));
    sizes.advance = int(advance);
    result.metrics = printer_font_metrics(sizes);
    result.size = size;
    return result;
}

}  // namespace

const PrinterFont& printer_font() {
    static const PrinterFont font = measure_printer_font();
    return font;
}

}  // namespace gdi
