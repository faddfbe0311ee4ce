/*
 * Fills a table of function pointers from the system's fontconfig library, so the program calls it
 * through the table. fontconfig() hands load to kernel::loaded_once. When load opens the library
 * and finds every function, callers get the table, otherwise null, which they have to check before
 * using an entry.
 */
#include "fontconfig_library.h"

#include "kernel/library_symbols.h"

namespace gdi {

namespace {

// The && chain stops at the first function not found and leaves the later pointers unset, so after
// false no entry may be called, not even those already resolved.
bool load(FontconfigLibrary& f) {
    void* library = kernel::open_library("libfontconfig.so.1");
    if (!library) return false;
    // The library stays loaded for the rest of the run: its configuration lives there.
    return kernel::resolve(library, "FcInit", f.Init) && kernel::resolve(library, "FcFini", f.Fini) &&
           kernel::resolve(library, "FcPatternCreate", f.PatternCreate) &&
           kernel::resolve(library, "FcPatternDestroy", f.PatternDestroy) &&
           kernel::resolve(library, "FcPatternAddString", f.PatternAddString) &&
           kernel::resolve(library, "FcPatternAddInteger", f.PatternAddInteger) &&
           kernel::resolve(library, "FcPatternGetString", f.PatternGetString) &&
           kernel::resolve(library, "FcPatternGetInteger", f.PatternGetInteger) &&
           kernel::resolve(library, "FcConfigSubstitute", f.ConfigSubstitute) &&
           kernel::resolve(library, "FcDefaultSubstitute", f.DefaultSubstitute) &&
           kernel::resolve(library, "FcFontMatch", f.FontMatch) &&
           kernel::resolve(library, "FcPatternGetBool", f.PatternGetBool) &&
           kernel::resolve(library, "FcObjectSetCreate", f.ObjectSetCreate) &&
           kernel::resolve(library, "FcObjectSetAdd", f.ObjectSetAdd) &&
           kernel::resolve(library, "FcObjectSetDestroy", f.ObjectSetDestroy) &&
           kernel::resolve(library, "FcFontList", f.FontList) &&
           kernel::resolve(library, "FcFontSetDestroy", f.FontSetDestroy);
}

}  // namespace

const FontconfigLibrary* fontconfig() { return kernel::loaded_once<FontconfigLibrary, load>(); }

}  // namespace gdi
