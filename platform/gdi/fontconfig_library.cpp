/*
 * Opens fontconfig at run time and fills a table with the functions used from it, so that a system
 * without the library makes loading fail instead of keeping the program from starting.
 */
#include "fontconfig_library.h"

#include "display/library_symbols.h"

namespace gdi {

namespace {

// Stops at the first name not found, so after false the table may be only partly filled.
bool load(FontconfigLibrary& f) {
    // RTLD_LOCAL keeps the library's names from serving other libraries' lookups.
    void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    // The library stays loaded for the rest of the run: its configuration lives there.
    return display::resolve(library, "FcInit", f.Init) && display::resolve(library, "FcFini", f.Fini) &&
           display::resolve(library, "FcPatternCreate", f.PatternCreate) &&
           display::resolve(library, "FcPatternDestroy", f.PatternDestroy) &&
           display::resolve(library, "FcPatternAddString", f.PatternAddString) &&
           display::resolve(library, "FcPatternAddInteger", f.PatternAddInteger) &&
           display::resolve(library, "FcPatternGetString", f.PatternGetString) &&
           display::resolve(library, "FcPatternGetInteger", f.PatternGetInteger) &&
           display::resolve(library, "FcConfigSubstitute", f.ConfigSubstitute) &&
           display::resolve(library, "FcDefaultSubstitute", f.DefaultSubstitute) &&
           display::resolve(library, "FcFontMatch", f.FontMatch);
}

}  // namespace

const FontconfigLibrary* fontconfig() { return display::loaded_once<FontconfigLibrary, load>(); }

}  // namespace gdi
