#include "pixmap.h"

#include <algorithm>

namespace display {

void Pixmap::resize(int w, int h, uint32_t fill) {
    std::vector<uint32_t> next(size_t(w) * h, fill);
    for (int y = 0; y < std::min(h, height); ++y)
        for (int x = 0; x < std::min(w, width); ++x) next[size_t(y) * w + x] = at(x, y);
    width = w;
    height = h;
    pixels.swap(next);
}

}  // namespace display
