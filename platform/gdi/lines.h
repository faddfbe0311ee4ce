// Line geometry shared by the line calls and the outlines of other shapes.
#pragma once

#include <vector>

#include "device_context.h"

namespace gdi {

struct Point {
    int x;
    int y;
};

// Draws the segments between consecutive points with the context's pen, each without its
// end point, carrying the pen's dash pattern from one segment to the next.
void stroke_path(DeviceContext& dc, const std::vector<Point>& points);

}  // namespace gdi
