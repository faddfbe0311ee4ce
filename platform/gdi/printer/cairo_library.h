// The cairo library, loaded the first time printing needs it: with the libraries it brings
// (pixman, the X rendering extension and its xcb bindings) it costs every start of the program
// time, and only the printer draws with it.
#pragma once

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

namespace gdi {

// Every function the printer calls, without its "cairo_" prefix. One list makes both the
// table and its resolution, so that no entry can be left unresolved.
#define QUORVANE_CAIRO_FUNCTIONS(F)                                                                \
    F(create) F(destroy) F(status) F(save) F(restore) F(scale) F(translate) F(rotate) F(clip) F(rectangle) F(fill) \
    F(paint) F(move_to) F(set_source_rgb) F(set_source_surface) F(mask_surface) F(show_page)       \
    F(select_font_face) F(set_font_size) F(set_font_options) F(show_text) F(font_extents)          \
    F(text_extents) F(font_options_create) F(font_options_destroy) F(font_options_set_hint_metrics) \
    F(font_options_set_hint_style) F(image_surface_create) F(image_surface_get_data)              \
    F(image_surface_get_stride) F(surface_flush) F(surface_mark_dirty) F(surface_finish)          \
    F(surface_status) F(surface_destroy) F(pdf_surface_create_for_stream)                         \
    F(pdf_surface_set_metadata) F(debug_reset_static_data) F(ft_font_face_create_for_pattern)      \
    F(set_font_face) F(set_font_matrix) F(font_face_destroy) F(font_face_status)

struct CairoLibrary {
#define QUORVANE_CAIRO_ENTRY(name) decltype(&::cairo_##name) name;
    QUORVANE_CAIRO_FUNCTIONS(QUORVANE_CAIRO_ENTRY)
#undef QUORVANE_CAIRO_ENTRY
};

// The library, or null when it cannot be loaded (then a print job fails at its end, saying so).
// Once loaded it gives its static data back at exit, before fontconfig's.
const CairoLibrary* cairo();

// What a failed job reports when the library is missing.
inline constexpr const char* cairo_missing_reason = "The library that writes PDF (libcairo.so.2) could not be loaded.";

}  // namespace gdi
