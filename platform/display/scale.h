// The scale of a high-resolution screen. The program and most of the platform work in logical
// pixels, the pixels of a 96-dot-per-inch screen: window places and sizes, metrics, fonts,
// dialog units, mouse positions. A screen of more dots an inch shows each logical pixel as
// numerator / denominator device pixels (3/2 at 144 dots an inch, 2 at 192). The scale lives
// in three places only: the display (which converts places and sizes at its edge to the
// desktop), the pixels of top-level windows (kept at device resolution, so that nothing is
// enlarged on the way to the screen) and the raster device of window contexts (which maps
// what is drawn in logical coordinates onto those pixels: fills and lines cover the device
// pixels of their logical ones, text is rasterized at the device size, pictures come drawn
// for it). At 96 dots an inch the scale is 1 and every pixel is where it always was.
#pragma once

#include "geometry.h"

namespace display {

struct Scale {
    int numerator = 1;
    int denominator = 1;

    bool unit() const { return numerator == denominator; }
    double factor() const { return double(numerator) / denominator; }

    // The device coordinate of a logical edge, rounded down: rectangles that touch in logical
    // pixels touch on the device, and none overlap.
    int device(int logical) const { return floor_div(long(logical) * numerator, denominator); }
    IRect device(const IRect& r) const { return {device(r.left), device(r.top), device(r.right), device(r.bottom)}; }
    // The logical pixel that holds a device pixel: the last whose edge is not right of it.
    int logical(int device) const { return floor_div((long(device) + 1) * denominator - 1, numerator); }
    // The fewest logical pixels whose device pixels cover `device` pixels.
    int logical_cover(int device) const { return -floor_div(-long(device) * denominator, numerator); }
    // The logical rectangle whose device pixels cover r.
    IRect logical_cover(const IRect& r) const {
        return {logical(r.left), logical(r.top), logical_cover(r.right), logical_cover(r.bottom)};
    }

    bool operator==(const Scale& o) const { return long(numerator) * o.denominator == long(o.numerator) * denominator; }

private:
    static int floor_div(long a, long b) { return int(a >= 0 ? a / b : -((-a + b - 1) / b)); }
};

}  // namespace display
