/*
 * Resolves the FreeType functions the fonts need into a table and starts the one FT_Library their
 * faces are made in. freetype() yields the table through kernel::loaded_once, or null where
 * opening, resolving or starting failed.
 */
#include "freetype_library.h"

#include <link.h>

#include <type_traits>

#include "kernel/library_symbols.h"

namespace gdi {

namespace {

static_assert(std::is_trivially_destructible_v<FreetypeLibrary>);

bool load(FreetypeLibrary& f) {
    void* library = kernel::open_library("libfreetype.so.6");
    if (!library) return false;
    // The library stays loaded for the rest of the run: the faces live there.
    bool all = kernel::resolve(library, "FT_Init_FreeType", f.Init_FreeType) && kernel::resolve(library, "FT_New_Face", f.New_Face) &&
               kernel::resolve(library, "FT_Done_Face", f.Done_Face) &&
               kernel::resolve(library, "FT_Set_Char_Size", f.Set_Char_Size) &&
               kernel::resolve(library, "FT_Set_Transform", f.Set_Transform) &&
               kernel::resolve(library, "FT_Get_Char_Index", f.Get_Char_Index) &&
               kernel::resolve(library, "FT_Get_Advance", f.Get_Advance) && kernel::resolve(library, "FT_Load_Glyph", f.Load_Glyph) &&
               kernel::resolve(library, "FT_Outline_Embolden", f.Outline_Embolden) &&
               kernel::resolve(library, "FT_Render_Glyph", f.Render_Glyph);
    // Init_FreeType is itself one of the resolved pointers, so it is called only once all are
    // found; a non-zero result is FreeType's error.
    if (!all || f.Init_FreeType(&f.library)) return false;
    link_map* map = nullptr;
    // The name belongs to the loader's link map, which lasts because the library is never closed.
    f.path = dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name ? map->l_name : "";
    return true;
}

}  // namespace

const FreetypeLibrary* freetype() { return kernel::loaded_once<FreetypeLibrary, load>(); }

}  // namespace gdi
