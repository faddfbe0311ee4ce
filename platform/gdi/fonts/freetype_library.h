// The FreeType library, loaded the first time a glyph has to be rendered or a face measured:
// a start whose fonts are all in the snapshots of the last run draws its first frame without
// loading it (or the PNG, Brotli and zlib libraries it brings).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

namespace gdi {

struct FreetypeLibrary {
    decltype(&::FT_Init_FreeType) Init_FreeType;
    decltype(&::FT_New_Face) New_Face;
    decltype(&::FT_Done_Face) Done_Face;
    decltype(&::FT_Set_Char_Size) Set_Char_Size;
    decltype(&::FT_Set_Transform) Set_Transform;
    decltype(&::FT_Get_Char_Index) Get_Char_Index;
    decltype(&::FT_Get_Advance) Get_Advance;
    decltype(&::FT_Load_Glyph) Load_Glyph;
    decltype(&::FT_Outline_Embolden) Outline_Embolden;
    decltype(&::FT_Render_Glyph) Render_Glyph;
    FT_Library library;  // initialized
    // The file it was loaded from. The table is trivially destructible, so that faces let go
    // of by destructors at exit still find their function.
    const char* path;
};

// The library, or null when it cannot be loaded (then no text can be drawn).
const FreetypeLibrary* freetype();

}  // namespace gdi
