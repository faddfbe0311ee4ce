// The floor of printing labels on sheets: cairo alone drawing each label's four lines in its
// cell, all in one size of one face (the largest at which every label fits its cell, never under
// 6 points), as many sheets as it takes, into a PDF file. The benchmark draws it in its own
// process beside the program's routine, and bench_label_sheets_floor as a program of its own
// beside the program's command line.
#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// A sheet's geometry in points: the page, a label, the margin kept clear inside it, and the
// top-left corner of each cell in the order labels fill them.
struct FloorSheet {
    double page_width = 0, page_height = 0;
    double label_width = 0, label_height = 0, margin = 0;
    std::vector<std::array<double, 2>> cells;
};

using FloorLabel = std::array<std::string, 4>;

inline bool cairo_label_sheets(const FloorSheet& sheet, const std::vector<FloorLabel>& labels, const std::string& path) {
    if (sheet.cells.empty()) return false;
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), sheet.page_width, sheet.page_height);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    const double width = sheet.label_width - 2 * sheet.margin, height = sheet.label_height - 2 * sheet.margin;
    // One size for the job: the widest line of all at a size of one point says how far it goes.
    cairo_set_font_size(cr, 1);
    double widest = 0;
    for (const FloorLabel& label : labels)
        for (const std::string& text : label) {
            cairo_text_extents_t extents;
            cairo_text_extents(cr, text.c_str(), &extents);
            widest = std::max(widest, extents.x_advance);
        }
    double size = std::max(6.0, std::min(height / 4.8, widest > 0 ? width / widest : height));
    cairo_set_font_size(cr, size);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    size_t cell = 0;
    for (const FloorLabel& label : labels) {
        if (cell == sheet.cells.size()) {
            cairo_show_page(cr);
            cell = 0;
        }
        for (int n = 0; n < 4; ++n) {
            cairo_move_to(cr, sheet.cells[cell][0] + sheet.margin,
                          sheet.cells[cell][1] + sheet.margin + n * font.height + font.ascent);
            cairo_show_text(cr, label[size_t(n)].c_str());
        }
        ++cell;
    }
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}
