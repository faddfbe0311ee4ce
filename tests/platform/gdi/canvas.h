// A small window-like pixmap with a device context over it, for exact pixel checks.
#pragma once

#include <windows.h>

#include <string>

#include "gdi/gdi_internal.h"
#include "gdi/profile.h"

struct Canvas {
    display::Pixmap pixels;
    HDC dc;

    Canvas(int width, int height, uint32_t fill = 0xFFFFFF)
        : pixels(width, height, fill),
          dc(gdi::create_pixmap_dc(&pixels, 0, 0, display::Region({0, 0, width, height}))) {}
    Canvas(int width, int height, const display::Region& clip, uint32_t fill = 0xFFFFFF)
        : pixels(width, height, fill), dc(gdi::create_pixmap_dc(&pixels, 0, 0, clip)) {}
    ~Canvas() { gdi::release_pixmap_dc(dc); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    uint32_t at(int x, int y) const { return pixels.at(x, y); }
    // One character a pixel: '#' black, '.' white, 'o' anything else.
    std::string row(int y) const {
        std::string text;
        for (int x = 0; x < pixels.width; ++x) {
            uint32_t p = pixels.at(x, y);
            text += p == 0 ? '#' : p == 0xFFFFFF ? '.' : 'o';
        }
        return text;
    }
    int count(uint32_t color) const {
        int n = 0;
        for (uint32_t p : pixels.pixels) n += p == color;
        return n;
    }
};
