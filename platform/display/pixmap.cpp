#include "pixmap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace display {

namespace {

// From this size on a block is mapped: below it the heap is quicker. Under AddressSanitizer
// every block comes from the heap, where overruns are caught.
#if defined(__SANITIZE_ADDRESS__)
#define PIXELS_FROM_THE_HEAP
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PIXELS_FROM_THE_HEAP
#endif
#endif
#ifdef PIXELS_FROM_THE_HEAP
constexpr size_t mapped_from = SIZE_MAX;
#else
constexpr size_t mapped_from = 64 * 1024;
#endif

}  // namespace

void* allocate_pixels(size_t bytes) {
    if (bytes >= mapped_from) {
        void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        return block;
    }
    void* block = std::calloc(std::max<size_t>(bytes, 1), 1);
    if (!block) throw std::bad_alloc();
    return block;
}

void free_pixels(void* block, size_t bytes) {
    if (bytes >= mapped_from) munmap(block, bytes);
    else std::free(block);
}

void Pixmap::resize(int w, int h, uint32_t fill) {
    PixelStore next(size_t(w) * h, fill);
    int keptWidth = std::min(w, width);
    for (int y = 0; y < std::min(h, height); ++y)
        std::memcpy(next.data() + size_t(y) * w, row(y), size_t(std::max(keptWidth, 0)) * sizeof(uint32_t));
    width = w;
    height = h;
    pixels.swap(next);
}

}  // namespace display
