// What the layers above GDI (user, controls, the common dialogs, the robot) need of it beyond
// the public calls: device contexts over a window's pixels, bitmaps from pixel data, and the
// counts that let a test see a leak.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "display/geometry.h"
#include "display/pixmap.h"
#include "display/scale.h"

namespace gdi {

// A device context that draws into `target`: its (0, 0) is (originX, originY) of the target,
// and nothing outside `clip` (target coordinates) is touched. It starts in the default state:
// black 1-pixel pen, white brush, system font, black text on white, opaque background.
// With a scale, `target` holds device pixels and everything else is logical (display/scale.h).
HDC create_pixmap_dc(display::Pixmap* target, int originX, int originY, const display::Region& clip,
                     display::Scale scale = {});
// Releases such a context whole, whatever is still selected in it; the selected objects live on.
BOOL release_pixmap_dc(HDC hdc);

// A bitmap holding a copy of `pixels` (0x00RRGGBB).
HBITMAP create_bitmap_from_pixels(const display::Pixmap& pixels);
// The pixels of a bitmap, or null for a handle that is not one.
const display::Pixmap* bitmap_pixels(HBITMAP bitmap);

// Copies `pixels` to (x, y) of the context; where `mask` is given, only the pixels whose mask
// entry is true (row by row, one entry a pixel).
void draw_pixels(HDC hdc, int x, int y, const display::Pixmap& pixels, const std::vector<bool>* mask);

// A text as DrawText shows it without DT_NOPREFIX: each '&' taken out, "&&" shown as one '&'.
std::string without_prefixes(const std::string& text);

// Live objects, for tests that look for leaks.
struct ObjectCounts {
    int dcs = 0;  // device contexts of every kind
    int pens = 0;
    int brushes = 0;
    int fonts = 0;
    int bitmaps = 0;
    int total() const { return dcs + pens + brushes + fonts + bitmaps; }
};
ObjectCounts live_objects();  // stock objects not counted
unsigned free_percent();      // free share of the GDI handle table

// The pixmap and origin a context draws into (window and memory contexts), for the robot.
display::Pixmap* dc_target(HDC hdc);

}  // namespace gdi
