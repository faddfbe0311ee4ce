// The pixels of a part of a real X screen, to set beside what the in-memory display shows.
#pragma once

#include <algorithm>

#include "display/pixmap.h"

// Xlib's macros last: they would rename words of the platform's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

inline display::Pixmap grab(::Display* x, int left, int top, int width, int height) {
    XSync(x, False);
    XImage* image = XGetImage(x, DefaultRootWindow(x), left, top, unsigned(width), unsigned(height),
                              AllPlanes, ZPixmap);
    display::Pixmap out(width, height);
    if (!image) return out;
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx) out.set(xx, yy, uint32_t(XGetPixel(image, xx, yy)) & 0xFFFFFF);
    XDestroyImage(image);
    return out;
}

inline display::Pixmap crop(const display::Pixmap& screen, int left, int top, int width, int height) {
    display::Pixmap out(width, height);
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx) out.set(xx, yy, screen.at(left + xx, top + yy));
    return out;
}

// The pixels that differ; every pixel when the sizes differ.
inline int differing_pixels(const display::Pixmap& a, const display::Pixmap& b) {
    if (a.width != b.width || a.height != b.height) return std::max(a.width * a.height, b.width * b.height);
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
}

}  // namespace e2e
