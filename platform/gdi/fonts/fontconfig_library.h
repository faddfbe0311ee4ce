// The fontconfig library, loaded the first time a font has to be chosen: a start that finds
// its fonts among the remembered choices does not pay for loading it (and its XML parser).
// Once the start's choices are confirmed it may be let go again (font_matching.h), and is
// loaded anew if a font is chosen later.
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

// The library while it is loaded; null before it is loaded, once it is unloaded, or when it is
// not installed. (fontconfig_ready() loads it and starts its configuration.)
const FontconfigLibrary* fontconfig();
// Loads the library where it is not loaded yet; null when it is not installed.
const FontconfigLibrary* load_fontconfig();
// Unloads it, its configuration already given back: its code, its XML parser and the FreeType
// it brought leave the process unless something else holds them.
void unload_fontconfig();

}  // namespace gdi
