/*
 * Opens fontconfig with dlopen-style loading and fills one static table with its functions. The
 * table is published through an atomic pointer only once every function is resolved, so a reader
 * gets either null or a complete table. Loading again while it is published returns the same
 * table; after an unload the library is opened and resolved afresh.
 */
#include "fontconfig_library.h"

#include <atomic>

#include "kernel/library_symbols.h"

namespace gdi {

namespace {

FontconfigLibrary table{};
void* handle = nullptr;
// The table while the library is loaded. Loading and unloading happen under the lock of
// fontconfig's start (font_matching.cpp); readers only look.
std::atomic<const FontconfigLibrary*> loaded{nullptr};

// The chain stops at the first function not found, which may leave the table half filled;
// load_fontconfig() then closes the library and publishes nothing.
bool resolve_all(void* library, FontconfigLibrary& f) {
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

const FontconfigLibrary* fontconfig() { return loaded.load(std::memory_order_acquire); }

const FontconfigLibrary* load_fontconfig() {
    if (const FontconfigLibrary* f = fontconfig()) return f;
    void* library = kernel::open_library("libfontconfig.so.1");
    if (!library) return nullptr;
    if (!resolve_all(library, table)) {
        dlclose(library);
        return nullptr;
    }
    handle = library;
    // The release store pairs with the acquire load in fontconfig(): a thread that sees the
    // pointer also sees the filled table.
    loaded.store(&table, std::memory_order_release);
    return &table;
}

void unload_fontconfig() {
    if (!handle) return;
    // Withdrawn before the code is unmapped, so no later reader picks it up. A pointer fetched
    // earlier must no longer be in use.
    loaded.store(nullptr, std::memory_order_release);
    dlclose(handle);
    handle = nullptr;
}

}  // namespace gdi
