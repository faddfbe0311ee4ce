#include "picture_scaling.h"

#include <cmath>

namespace gdi {

using display::Pixmap;

namespace {

// Transparent pixels take part in the edge rules as a colour of their own.
constexpr uint32_t clear = 0xFF000000;

// Each pixel becomes four: a corner takes the colour of the two neighbours it lies between
// where they agree with each other and not with the other two, so that edges at 45 degrees
// are followed instead of stepped.
Pixmap doubled(const Pixmap& p) {
    Pixmap out(p.width * 2, p.height * 2);
    auto at = [&](int x, int y) { return p.at(std::clamp(x, 0, p.width - 1), std::clamp(y, 0, p.height - 1)); };
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint32_t centre = p.at(x, y), up = at(x, y - 1), right = at(x + 1, y), left = at(x - 1, y),
                     down = at(x, y + 1);
            bool corners = up != down && left != right;
            out.set(2 * x, 2 * y, corners && left == up ? up : centre);
            out.set(2 * x + 1, 2 * y, corners && up == right ? right : centre);
            out.set(2 * x, 2 * y + 1, corners && left == down ? left : centre);
            out.set(2 * x + 1, 2 * y + 1, corners && down == right ? right : centre);
        }
    return out;
}

// Brings `p` down to width x height, each new pixel the mean of the area it covers; a pixel
// at least half covered by opaque ones is opaque, in their mean colour.
Picture reduced(const Pixmap& p, int width, int height) {
    Picture out{Pixmap(width, height), std::vector<bool>(size_t(width) * height)};
    double stepX = double(p.width) / width, stepY = double(p.height) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double red = 0, green = 0, blue = 0, opaque = 0, total = 0;
            double top = y * stepY, bottom = (y + 1) * stepY, left = x * stepX, right = (x + 1) * stepX;
            for (int sy = int(top); sy < int(std::ceil(bottom)) && sy < p.height; ++sy) {
                double h = std::min(bottom, sy + 1.0) - std::max(top, double(sy));
                for (int sx = int(left); sx < int(std::ceil(right)) && sx < p.width; ++sx) {
                    double weight = h * (std::min(right, sx + 1.0) - std::max(left, double(sx)));
                    total += weight;
                    uint32_t s = p.at(sx, sy);
                    if (s == clear) continue;
                    opaque += weight;
                    red += weight * ((s >> 16) & 0xFF);
                    green += weight * ((s >> 8) & 0xFF);
                    blue += weight * (s & 0xFF);
                }
            }
            if (opaque <= 0 || opaque * 2 < total) {
                out.pixels.set(x, y, 0);
                continue;
            }
            auto channel = [&](double sum) { return uint32_t(std::lround(sum / opaque)) & 0xFF; };
            out.pixels.set(x, y, channel(red) << 16 | channel(green) << 8 | channel(blue));
            out.mask[size_t(y) * width + x] = true;
        }
    return out;
}

}  // namespace

Picture scale_picture(const Pixmap& art, const std::vector<bool>* mask, display::Scale scale) {
    int width = std::max(1, scale.device(art.width)), height = std::max(1, scale.device(art.height));
    Pixmap work = art;
    for (size_t i = 0; i < work.pixels.size(); ++i) {
        work.pixels[i] &= 0xFFFFFF;
        if (mask && i < mask->size() && !(*mask)[i]) work.pixels[i] = clear;
    }
    while (work.width < width || work.height < height) work = doubled(work);
    Picture picture;
    if (work.width == width && work.height == height) {
        picture.pixels = Pixmap(width, height);
        picture.mask.assign(size_t(width) * height, true);
        for (size_t i = 0; i < work.pixels.size(); ++i) {
            bool opaque = work.pixels[i] != clear;
            picture.pixels.pixels[i] = opaque ? work.pixels[i] : 0;
            picture.mask[i] = opaque;
        }
    } else {
        picture = reduced(work, width, height);
    }
    if (!mask) picture.mask.clear();
    return picture;
}

}  // namespace gdi
