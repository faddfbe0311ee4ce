// Pictures for a finer screen. The platform's and the program's pictures are pixel art for 96
// dots an inch; on a screen of 3/2 or 2 device pixels a logical one they are drawn anew at the
// device size rather than shown with each pixel repeated: the art is doubled along its edges
// (a diagonal stays a diagonal, as the EPX rule finds it), as often as it takes to reach the
// size, and brought down to the exact size by the share of each pixel's area, which smooths
// the half steps of 3/2.
#pragma once

#include <vector>

#include "display/pixmap.h"
#include "display/scale.h"

namespace gdi {

struct Picture {
    display::Pixmap pixels;
    std::vector<bool> mask;  // true where opaque; empty for a picture opaque throughout
};

// `art` (and where given its mask, one entry a pixel) at scale.device() of its size.
Picture scale_picture(const display::Pixmap& art, const std::vector<bool>* mask, display::Scale scale);

}  // namespace gdi
