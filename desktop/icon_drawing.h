// The program's icons drawn for the desktop: the application's, from 48 pixels up (the picture
// of the 32-pixel icon, a strip of white labels on a grey backing, feed holes down both edges,
// a black frame, with the detail a larger size has room for: punched holes, rounded labels with
// a shadow and address lines on them), and the label file's (a sheet with a folded corner and
// labels on it). Each is a list of filled shapes, drawn in pixels at one size or written as SVG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/pixmap.h"

// A rectangle filled with one colour, its corners rounded off to `radius` (0: square), in
// pixels of the icon's size; later shapes paint over earlier ones.
struct IconShape {
    int left, top, right, bottom;
    int radius;
    uint32_t color;
};

std::vector<IconShape> ApplicationIcon(int size);
std::vector<IconShape> LabelFileIcon(int size);

// The shapes in pixels; `opaque` gets one entry a pixel, false where the desktop shows through.
display::Pixmap DrawIcon(const std::vector<IconShape>& shapes, int size, std::vector<bool>* opaque);
// The shapes as a scalable picture of `size` units square.
std::string IconSvg(const std::vector<IconShape>& shapes, int size);
