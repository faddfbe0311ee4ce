// The fontconfig library, loaded the first time a font has to be chosen: a start that finds
// its fonts among the remembered choices does not pay for loading it (and its XML parser).
#pragma once

#include <fontconfig/fontconfig.h>

namespace gdi {

struct FontconfigLibrary {
    decltype(&::FcInit) Init;
    decltype(&::FcFini) Fini;
    decltype(&::FcPatternCreate) PatternCreate;
    decltype(&::FcPatternDestroy) PatternDestroy;
    decltype(&::FcPatternAddString) PatternAddString;
    decltype(&::FcPatternAddInteger) PatternAddInteger;
    decltype(&::FcPatternGetString) PatternGetString;
    decltype(&::FcPatternGetInteger) PatternGetInteger;
    decltype(&::FcConfigSubstitute) ConfigSubstitute;
    decltype(&::FcDefaultSubstitute) DefaultSubstitute;
    decltype(&::FcFontMatch) FontMatch;
    decltype(&::FcPatternGetBool) PatternGetBool;
    decltype(&::FcObjectSetCreate) ObjectSetCreate;
    decltype(&::FcObjectSetAdd) ObjectSetAdd;
    decltype(&::FcObjectSetDestroy) ObjectSetDestroy;
    decltype(&::FcFontList) FontList;
    decltype(&::FcFontSetDestroy) FontSetDestroy;
};

// The library, or null when it is not installed (then no font can be chosen).
const FontconfigLibrary* fontconfig();

}  // namespace gdi
