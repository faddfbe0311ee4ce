#include "cairo_library.h"

#include <cstdlib>

#include "gdi/fonts/font_matching.h"
#include "kernel/library_symbols.h"

namespace gdi {

namespace {

CairoLibrary table{};

bool load(CairoLibrary& c) {
    void* library = kernel::open_library("libcairo.so.2");
    if (!library) return false;
#define QUORVANE_CAIRO_RESOLVE(name) kernel::resolve(library, "cairo_" #name, c.name) &&
    bool all = QUORVANE_CAIRO_FUNCTIONS(QUORVANE_CAIRO_RESOLVE) true;
#undef QUORVANE_CAIRO_RESOLVE
    // The library stays loaded for the rest of the run: its font caches live there.
    return all;
}

}  // namespace

const CairoLibrary* cairo() {
    static const bool loaded = [] {
        // Cairo's font caches hold fontconfig's patterns: fontconfig stays while cairo is
        // loaded, and they are given back first at exit (the handler registered here, after
        // fontconfig's, runs before it).
        keep_fontconfig();
        if (!load(table)) return false;
        std::atexit([] { table.debug_reset_static_data(); });
        return true;
    }();
    return loaded ? &table : nullptr;
}

}  // namespace gdi
