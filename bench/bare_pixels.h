// How the bare Xlib yardsticks fill their image: straight into its words where a pixel is one,
// as a program that cared for its start would do it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

inline void fill_image(XImage* image, unsigned long pixel) {
    if (image->bits_per_pixel == 32) {
        for (int y = 0; y < image->height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(image->data + size_t(y) * size_t(image->bytes_per_line));
            std::fill(row, row + image->width, uint32_t(pixel));
        }
        return;
    }
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) XPutPixel(image, x, y, pixel);
}
