// The pixels of a part of a real X screen, to set beside what the in-memory display shows.
#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

#include "display/pixmap.h"
#include "real_program.h"

// Xlib's macros last: they would rename words of the platform's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

// The pixels of `drawable` from (left, top); all black where the server has none to give.
inline display::Pixmap grab_from(::Display* x, ::Drawable drawable, int left, int top, int width, int height) {
    XSync(x, False);
    XImage* image = XGetImage(x, drawable, left, top, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    display::Pixmap out(width, height);
    if (!image) return out;
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx) out.set(xx, yy, uint32_t(XGetPixel(image, xx, yy)) & 0xFFFFFF);
    XDestroyImage(image);
    return out;
}

// A part of the screen as it shows.
inline display::Pixmap grab(::Display* x, int left, int top, int width, int height) {
    return grab_from(x, DefaultRootWindow(x), left, top, width, height);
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

// A window's client area on the screen: its top-left pixel and its size.
struct Placed {
    int left = 0, top = 0, width = 0, height = 0;
};

inline Placed placed(::Display* x, ::Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(x, window, &attributes);
    int left = 0, top = 0;
    ::Window child;
    XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
}

// What `take` grabs once it is `expected`, or when `seconds` have passed: the program paints in
// its own time.
template <class Grab>
display::Pixmap once_showing(const Grab& take, const display::Pixmap& expected, int seconds = kPatience) {
    display::Pixmap pixels;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    do {
        pixels = take();
        if (differing_pixels(pixels, expected) == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return pixels;
}

// The window's client area as the screen shows it, once it shows `expected`.
inline display::Pixmap shown_as(::Display* x, ::Window window, const display::Pixmap& expected) {
    return once_showing(
        [&] {
            Placed at = placed(x, window);
            return grab(x, at.left, at.top, at.width, at.height);
        },
        expected);
}

}  // namespace e2e
