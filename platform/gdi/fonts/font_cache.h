// The fonts kept from one run to the next, in one file of the user's cache folder read with one
// call: the files fontconfig chose for each request, and the fonts realized from them (metrics,
// advances and the glyphs drawn). A file of another program, of an earlier way of choosing or
// realizing, cut short or damaged is taken for none; it is written whole or not at all, beside
// the old one and renamed over it.
#pragma once

#include <string>

#include "font_choices.h"
#include "font_snapshots.h"

namespace gdi {

// $XDG_CACHE_HOME/quorvane/fonts, else ~/.cache/quorvane/fonts; empty when neither is known.
std::string font_cache_path();

// Fills `choices` and `snapshots` from the file (each empty when it holds none). The realized
// fonts count only while the FreeType library that rendered them is the same file.
void read_font_cache(const std::string& path, FontChoices& choices, FontSnapshots& snapshots);
// False when it could not be written (the next start then only takes longer).
bool write_font_cache(const std::string& path, const FontChoices& choices, const FontSnapshots& snapshots,
                      const std::string& freetypePath);

// From now on fonts are chosen and realized from what the file at `path` holds, where its
// font files are unchanged, and what is chosen and realized is kept for it. False when it
// holds no realized font: FreeType will then be needed to draw.
bool remember_fonts(const std::string& path);
// Writes what is remembered, when it changed since it was read or last written.
bool save_remembered_fonts();

}  // namespace gdi
