// A block of 32-bit pixels, 0x00RRGGBB, row by row: what windows are drawn into.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace display {

// Memory for pixels that comes zeroed and is not written when it is made: large blocks are
// mapped from the system in one call with every page present (no fill, and no page faulted
// in one at a time when the window is first painted), small ones come from the heap.
void* allocate_pixels(size_t bytes);
void free_pixels(void* block, size_t bytes);

template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) {}

    T* allocate(size_t count) { return static_cast<T*>(allocate_pixels(count * sizeof(T))); }
    void deallocate(T* block, size_t count) { free_pixels(block, count * sizeof(T)); }
    // Made without a value, an element keeps the zero the memory came with.
    template <class U>
    void construct(U* element) { ::new (static_cast<void*>(element)) U; }
    template <class U, class... Args>
    void construct(U* element, Args&&... args) { ::new (static_cast<void*>(element)) U(std::forward<Args>(args)...); }

    template <class U>
    bool operator==(const PixelAllocator<U>&) const { return true; }

};
using PixelStore = std::vector<uint32_t, PixelAllocator<uint32_t>>;

struct Pixmap {
    int width = 0;
    int height = 0;
    PixelStore pixels;

    Pixmap() = default;
    // Black, written by nobody yet.
    Pixmap(int w, int h) : width(w), height(h), pixels(size_t(w) * h) {}
    Pixmap(int w, int h, uint32_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}

    uint32_t* row(int y) { return pixels.data() + size_t(y) * width; }
    const uint32_t* row(int y) const { return pixels.data() + size_t(y) * width; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    void set(int x, int y, uint32_t color) { pixels[size_t(y) * width + x] = color; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The pixels both sizes share are kept; new ones are `fill`.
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
