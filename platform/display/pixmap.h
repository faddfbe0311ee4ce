// A block of 32-bit pixels, 0x00RRGGBB, row by row: what windows are drawn into.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace display {

struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Pixmap() = default;
    Pixmap(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}

    uint32_t* row(int y) { return pixels.data() + size_t(y) * width; }
    const uint32_t* row(int y) const { return pixels.data() + size_t(y) * width; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    void set(int x, int y, uint32_t color) { pixels[size_t(y) * width + x] = color; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void resize(int w, int h, uint32_t fill = 0);
};

// Writes a PNG file; false when the file cannot be written. With a mask (one entry a pixel,
// row by row), the pixels whose entry is false are transparent.
bool write_png(const Pixmap& pixmap, const std::string& path, const std::vector<bool>* mask = nullptr);

// Converts 0x00BBGGRR colour references to 0x00RRGGBB pixels and back.
inline uint32_t pixel_from_colorref(uint32_t colorref) {
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}
inline uint32_t colorref_from_pixel(uint32_t pixel) { return pixel_from_colorref(pixel); }

}  // namespace display
