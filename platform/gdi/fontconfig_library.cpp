#include "fontconfig_library.h"

#include "library_symbols.h"

namespace gdi {

namespace {

bool load(FontconfigLibrary& f) {
    void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    // The library stays loaded for the rest of the run: its configuration lives there.
    return resolve(library, "FcInit", f.Init) && resolve(library, "FcFini", f.Fini) &&
           resolve(library, "FcPatternCreate", f.PatternCreate) &&
           resolve(library, "FcPatternDestroy", f.PatternDestroy) &&
           resolve(library, "FcPatternAddString", f.PatternAddString) &&
           resolve(library, "FcPatternAddInteger", f.PatternAddInteger) &&
           resolve(library, "FcPatternGetString", f.PatternGetString) &&
           resolve(library, "FcPatternGetInteger", f.PatternGetInteger) &&
           resolve(library, "FcConfigSubstitute", f.ConfigSubstitute) &&
           resolve(library, "FcDefaultSubstitute", f.DefaultSubstitute) &&
           resolve(library, "FcFontMatch", f.FontMatch);
}

}  // namespace

const FontconfigLibrary* fontconfig() {
    static FontconfigLibrary library{};
    static const bool loaded = load(library);
    return loaded ? &library : nullptr;
}

}  // namespace gdi
