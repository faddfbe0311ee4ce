// The program's icon drawn for the desktop at 64 and 128 pixels: the picture of the 32-pixel
// icon (a strip of white labels on a grey backing, feed holes down both edges, a black frame)
// with the detail a larger size has room for: punched holes, rounded labels with a shadow and
// address lines on them.
#pragma once

#include <vector>

#include "display/pixmap.h"

// `opaque` gets one entry a pixel: false where the desktop shows through.
display::Pixmap DrawLargeIcon(int size, std::vector<bool>* opaque);
