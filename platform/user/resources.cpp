// Finding the program's resources by name, and the calls that load strings, icons and bitmaps.
#include <resources.h>

#include <strings.h>

#include <memory>
#include <string>

#include "gdi/gdi_internal.h"
#include "icons.h"
#include "kernel/handle_table.h"
#include "kernel/translations.h"

namespace {

// Holds the one resource table that every lookup here reads; until one is set, nothing is found in
// it. InstallResources sets it, swapping in a translated copy when translations are active. The
// find functions return pointers into that table, and the Load calls turn what they find into
// strings, bitmaps and icons.
const ResourceTable* installed = nullptr;

// A null on either side matches nothing, so unnamed entries are never found.
bool same_name(const char* a, LPCSTR b) {
    if (!a || !b) return false;
    // An integer name is a number in pointer form and must not be read as text. It matches the
    // table's "#" spelling: 12 matches "#12", but not "#012".
    if (IS_INTRESOURCE(b)) return a[0] == '#' && std::to_string(uintptr_t(b)) == a + 1;
    return strcasecmp(a, b) == 0;
}

// The table's texts in the user's language: menu items, dialog captions and texts (not an
// icon's name), strings.
ResourceTable translated_copy(const ResourceTable& table) {
    ResourceTable copy = table;
    // The lambda takes itself as its first argument, because a lambda cannot name itself; that is
    // how it descends into popups of any depth.
    auto translate_items = [](auto& self, std::vector<MenuTemplateItem>& items) -> void {
        for (MenuTemplateItem& item : items) {
            item.text = kernel::translate(item.text);
            self(self, item.popup);
        }
    };
    for (MenuTemplate& menu : copy.menus) translate_items(translate_items, menu.items);
    for (DialogTemplate& dialog : copy.dialogs) {
        dialog.caption = kernel::translate(dialog.caption);
        for (DialogItemTemplate& item : dialog.items)
            if ((item.style & 0x0F) != SS_ICON || strcasecmp(item.class_name, "static") != 0)
                item.text = kernel::translate(item.text);
    }
    for (StringTemplate& s : copy.strings) s.text = kernel::translate(s.text);
    return copy;
}

}  // namespace

// Null uninstalls the table, after which lookups in it find nothing.
void InstallResources(const ResourceTable* table) {
    // Static, because installed keeps pointing at it after the return. A second translated install
    // overwrites it, so template pointers found earlier must not be kept across one.
    static ResourceTable translated;
    if (table && kernel::translations_active()) {
        translated = translated_copy(*table);
        table = &translated;
    }
    installed = table;
}
const ResourceTable* InstalledResources() { return installed; }

// Case matters: 'R' is 0x800000 and 'r' is 0xFF0000. Any unlisted character gives -1, which keeps
// transparent apart from black, whose value is 0.
long ResourcePixelColor(char c) {
    switch (c) {
    case 'K': return 0x000000;
    case 'R': return 0x800000;
    case 'G': return 0x008000;
    case 'Y': return 0x808000;
    case 'B': return 0x000080;
    case 'M': return 0x800080;
    case 'C': return 0x008080;
    case 'L': return 0xC0C0C0;
    case 'D': return 0x808080;
    case 'r': return 0xFF0000;
    case 'g': return 0x00FF00;
    case 'y': return 0xFFFF00;
    case 'b': return 0x0000FF;
    case 'm': return 0xFF00FF;
    case 'c': return 0x00FFFF;
    case 'W': return 0xFFFFFF;
    default: return -1;
    }
}

namespace user {

const MenuTemplate* find_menu_template(LPCSTR name) {
    if (!installed || !name) return nullptr;
    for (const MenuTemplate& m : installed->menus)
        if (same_name(m.name, name)) return &m;
    return nullptr;
}

const DialogTemplate* find_dialog_template(LPCSTR name) {
    if (!installed || !name) return nullptr;
    for (const DialogTemplate& d : installed->dialogs)
        if (same_name(d.name, name)) return &d;
    return nullptr;
}

// Takes the list itself, so the caller has to check that a table is installed first.
const ImageTemplate* find_image(const std::vector<ImageTemplate>& images, LPCSTR name) {
    for (const ImageTemplate& i : images)
        if (same_name(i.name, name)) return &i;
    return nullptr;
}

// Pixels are stored row by row: with width 16, x 2 and y 1 read character 18. Transparent ones
// keep the pixmap's initial value and stay false in the mask.
display::Pixmap image_pixels(const ImageTemplate& image, std::vector<bool>* mask) {
    display::Pixmap p(image.width, image.height);
    if (mask) mask->assign(size_t(image.width) * image.height, false);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            long color = ResourcePixelColor(image.pixels[y * image.width + x]);
            if (color >= 0) {
                p.set(x, y, uint32_t(color));
                if (mask) (*mask)[size_t(y) * image.width + x] = true;
            }
        }
    return p;
}

}  // namespace user

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int max) {
    if (!buffer || max <= 0) return 0;
    // Emptied first, so an unknown id leaves an empty string and not the caller's old bytes.
    buffer[0] = 0;
    if (!installed) return 0;
    for (const StringTemplate& s : installed->strings)
        if (s.id == id) {
            lstrcpyn(buffer, s.text, max);
            return lstrlen(buffer);
        }
    return 0;
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    if (!installed || !name) return HBITMAP();
    const ImageTemplate* image = user::find_image(installed->bitmaps, name);
    if (!image) return HBITMAP();
    // No mask is asked for: a bitmap cannot show which of its pixels were transparent.
    return gdi::create_bitmap_from_pixels(user::image_pixels(*image, nullptr), true);
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    if (!name) return HICON();
    if (IS_INTRESOURCE(name)) {
        // System icons come first and need neither a table nor an instance; a number that is not
        // one of them is looked up among the program's icons.
        if (HICON system = user::system_icon(WORD(uintptr_t(name)))) return system;
    }
    if (!installed || !instance) return HICON();
    const ImageTemplate* image = user::find_image(installed->icons, name);
    if (!image) return HICON();
    return user::icon_from_template(*image);
}

namespace {
HCURSOR currentCursor;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    // The desktop draws the pointer itself; a cursor is only a name for its shape.
    return name && IS_INTRESOURCE(name) ? HCURSOR(WORD(uintptr_t(name))) : HCURSOR();
}

// Returns the cursor set before, so that the caller can put it back.
HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = currentCursor;
    currentCursor = cursor;
    return previous;
}
