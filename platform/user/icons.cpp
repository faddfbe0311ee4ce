/*
 * Makes icons, keeps them in one handle table and paints them. An icon comes from an image
 * template or, for the system ids, is drawn pixel by pixel the first time it is asked for; both
 * kinds enter the table through add_icon, which yields the handle. Painting looks the record up
 * again and passes its pixels and mask to gdi. System icons are made once and shared, so
 * destroying one succeeds without removing it.
 */
#include "icons.h"

#include <cmath>
#include <map>
#include <memory>

#include "gdi/gdi_internal.h"
#include "kernel/handle_table.h"

namespace user {

namespace {

}  // namespace

kernel::HandleTable<Icon>& icons() {
    static kernel::HandleTable<Icon> table(0x20, 0x3FFF);
    return table;
}

namespace {

HICON add_icon(Icon icon) {
    return HICON(icons().add(std::make_unique<Icon>(std::move(icon))));
}

// A round badge with a symbol, as the message boxes show them.
Icon badge(uint32_t fill, uint32_t ink, char symbol) {
    constexpr int size = 32;
    Icon icon{display::Pixmap(size, size, 0xFFFFFF), std::vector<bool>(size * size, false)};
    // The centre, 15.5, lies between two pixels, which keeps the disc symmetrical. In row 15 it
    // covers columns 2 to 29: x = 1 is about 14.51 away, just outside.
    double c = (size - 1) / 2.0, radius = 14.5;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x - c, y - c);
            if (d <= radius) {
                // Pixels more than 13.3 from the centre form the black outline.
                icon.pixels.set(x, y, d > radius - 1.2 ? 0x000000 : fill);
                icon.mask[size_t(y) * size + x] = true;
            }
        }
    // The right and bottom edges are exclusive. Only colours are set, not the mask, so a symbol
    // has to stay inside the disc to be seen.
    auto block = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) icon.pixels.set(x, y, ink);
    };
    switch (symbol) {
    case '!':
        block(14, 7, 18, 20);
        block(14, 22, 18, 26);
        break;
    case 'i':
        block(14, 7, 18, 11);
        block(12, 13, 18, 15);
        block(14, 13, 18, 24);
        block(12, 24, 20, 26);
        break;
    case '?':
        block(11, 7, 21, 10);
        block(18, 7, 21, 15);
        block(14, 13, 21, 16);
        block(14, 13, 17, 19);
        block(14, 22, 17, 25);
        block(11, 9, 14, 12);
        break;
    case 'x':
        // Each stroke is a diagonal of fourteen 2 by 2 squares, one pixel apart.
        for (int i = 0; i < 14; ++i) {
            block(9 + i, 9 + i, 11 + i, 11 + i);
            block(21 - i, 9 + i, 23 - i, 11 + i);
        }
        break;
    }
    return icon;
}

// A small window with a blue caption: the icon of programs that have none of their own.
Icon application() {
    constexpr int size = 32;
    Icon icon{display::Pixmap(size, size, 0), std::vector<bool>(size * size, false)};
    for (int y = 4; y < 28; ++y)
        for (int x = 2; x < 30; ++x) {
            bool edge = x == 2 || x == 29 || y == 4 || y == 27;
            // The edge is tested first, so the blue caption fills rows 5 to 9 only.
            uint32_t color = edge ? 0x000000 : y < 10 ? 0x000080 : 0xFFFFFF;
            icon.pixels.set(x, y, color);
            icon.mask[size_t(y) * size + x] = true;
        }
    return icon;
}

}  // namespace

HICON icon_from_template(const ImageTemplate& image) {
    Icon icon;
    icon.pixels = image_pixels(image, &icon.mask);
    return add_icon(std::move(icon));
}

HICON system_icon(WORD id) {
    static std::map<WORD, HICON> made;
    auto it = made.find(id);
    if (it != made.end()) return it->second;
    Icon icon;
    switch (id) {
    case 32512: icon = application(); break;
    case 32513: icon = badge(0xFF0000, 0xFFFFFF, 'x'); break;
    case 32514: icon = badge(0x00C000, 0xFFFFFF, '?'); break;
    case 32515: icon = badge(0xFFFF00, 0x000000, '!'); break;
    case 32516: icon = badge(0x0000FF, 0xFFFFFF, 'i'); break;
    // Returns before the map is touched, so unknown ids are not remembered.
    default: return HICON();
    }
    HICON h = add_icon(std::move(icon));
    made[id] = h;
    return h;
}

const Icon* icon_from_handle(HICON icon) { return icons().get(WORD(icon)); }

}  // namespace user

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    const user::Icon* i = user::icon_from_handle(icon);
    if (!i) return FALSE;
    gdi::draw_pixels(hdc, x, y, i->pixels, &i->mask);
    return TRUE;
}

BOOL DestroyIcon(HICON icon) {
    // System icons are shared and stay.
    for (WORD id = 32512; id <= 32516; ++id)
        if (user::system_icon(id) == icon) return TRUE;
    return user::icons().remove(WORD(icon)) != nullptr;
}
