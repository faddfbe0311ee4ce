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
// Whether such a context has drawn anything since it was made (false for any other handle).
bool pixmap_dc_drew(HDC hdc);

// A bitmap holding a copy of `pixels` (0x00RRGGBB). A picture (pixel art of the resources)
// is drawn anew for a finer screen where it is copied whole with SRCCOPY (picture_scaling.h).
HBITMAP create_bitmap_from_pixels(const display::Pixmap& pixels, bool picture = false);
// The pixels of a bitmap, or null for a handle that is not one.
const display::Pixmap* bitmap_pixels(HBITMAP bitmap);

// Copies `pixels` to (x, y) of the context; where `mask` is given, only the pixels whose mask
// entry is true (row by row, one entry a pixel). They are pixel art: on a finer screen they
// are drawn anew at the device size (picture_scaling.h).
void draw_pixels(HDC hdc, int x, int y, const display::Pixmap& pixels, const std::vector<bool>* mask);
// The scale of the device a context draws on (display/scale.h); 1 for what is not a context.
display::Scale dc_scale(HDC hdc);
// Copies `picture`, drawn for the device's resolution (dc_scale), with its top-left at the
// device pixel of (x, y), within the `width` x `height` logical pixels from there.
void draw_fine_pixels(HDC hdc, int x, int y, int width, int height, const display::Pixmap& picture);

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
