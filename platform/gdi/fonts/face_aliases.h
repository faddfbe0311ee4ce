// The old platform's own faces, which the program and its dialogs ask for by name ("Helv",
// "Tms Rmn", "System"): raster faces of fixed sizes, each played here by the Liberation family
// of its widths, or by fontconfig's generic family where that is not installed. The fonts,
// the font list and the PDF printer all read them from here.
#pragma once

#include <windows.h>

#include <span>
#include <string>

namespace gdi {

struct FaceAlias {
    const char* name;       // as the font list shows it: "Tms Rmn"
    const char* played_by;  // "Liberation Serif"
    const char* generic;    // "serif", "sans-serif" or "monospace"
    BYTE family;            // FF_ROMAN, FF_SWISS or FF_MODERN
};

// The face `face` names (in any case), or null for any other name. A face asked for with no
// name is the system font's, or the fixed system font's where a fixed pitch is asked.
const FaceAlias* face_alias(const std::string& face, bool fixedPitch = false);

// Every one of them, by name.
std::span<const FaceAlias> face_aliases();

}  // namespace gdi
