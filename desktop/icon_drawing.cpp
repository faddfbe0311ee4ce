#include "icon_drawing.h"

namespace {

// The VGA colours of the small icon.
const uint32_t Black = 0x000000, LightGrey = 0xC0C0C0, DarkGrey = 0x808080, White = 0xFFFFFF, DarkBlue = 0x000080;

struct Canvas {
    display::Pixmap pixels;
    std::vector<bool>* opaque;

    void fill(int left, int top, int right, int bottom, uint32_t color) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (pixels.inside(x, y)) {
                    pixels.set(x, y, color);
                    (*opaque)[size_t(y) * pixels.width + x] = true;
                }
    }
    // A rectangle with corners rounded off to `radius`.
    void rounded(int left, int top, int right, int bottom, int radius, uint32_t color) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                int dx = x < left + radius ? left + radius - x : x >= right - radius ? x - (right - radius - 1) : 0;
                int dy = y < top + radius ? top + radius - y : y >= bottom - radius ? y - (bottom - radius - 1) : 0;
                if (dx * dx + dy * dy <= radius * radius) fill(x, y, x + 1, y + 1, color);
            }
    }
};

// A square hole punched through the backing: dark inside, its upper and left edges in shadow,
// its lower and right edges catching the light.
void Hole(Canvas& c, int x, int y, int side, int edge) {
    c.fill(x, y, x + side, y + side, DarkGrey);
    c.fill(x, y, x + side, y + edge, Black);
    c.fill(x, y, x + edge, y + side, Black);
    c.fill(x, y + side - edge, x + side, y + side, White);
    c.fill(x + side - edge, y, x + side, y + side, White);
}

// One label: white with a shadow, a first line in dark blue and the address lines in grey.
void Label(Canvas& c, int left, int top, int right, int bottom, int unit, int lines) {
    int radius = unit * 2;
    c.rounded(left + unit, top + unit, right + unit, bottom + unit, radius, DarkGrey);
    c.rounded(left, top, right, bottom, radius, White);
    int inner = right - left - 6 * unit;
    int step = (bottom - top - 4 * unit) / lines;
    const int lengths[4] = {70, 90, 60, 45};  // percent of the label's width
    for (int i = 0; i < lines; ++i) {
        int y = top + 2 * unit + i * step + step / 2 - unit / 2;
        int thickness = i == 0 ? unit + unit / 2 + 1 : unit;
        c.fill(left + 3 * unit, y, left + 3 * unit + inner * lengths[i] / 100, y + thickness, i == 0 ? DarkBlue : DarkGrey);
    }
}

}  // namespace

display::Pixmap DrawLargeIcon(int size, std::vector<bool>* opaque) {
    opaque->assign(size_t(size) * size, false);
    Canvas c{display::Pixmap(size, size), opaque};
    int unit = size / 64 > 0 ? size / 64 : 1;  // 1 pixel at 64, 2 at 128
    int margin = size / 32;
    int frame = unit;
    c.fill(margin, margin, size - margin, size - margin, Black);
    c.fill(margin + frame, margin + frame, size - margin - frame, size - margin - frame, LightGrey);

    // The feed strips along both edges, with a perforation line where they would tear off.
    int strip = size * 7 / 32;
    int holeSide = size / 16;
    for (int side = 0; side < 2; ++side) {
        int stripLeft = side == 0 ? margin + frame : size - margin - frame - strip;
        int perforation = side == 0 ? stripLeft + strip - unit : stripLeft;
        for (int y = margin + frame + unit; y < size - margin - frame; y += 3 * unit)
            c.fill(perforation, y, perforation + unit, y + 2 * unit, DarkGrey);
        int holeX = stripLeft + (strip - holeSide) / 2;
        for (int y = margin + size / 16; y + holeSide < size - margin - frame; y += size / 8)
            Hole(c, holeX, y, holeSide, unit);
    }

    // Three labels between the strips, with room between them to peel one off.
    int left = margin + frame + strip + 2 * unit;
    int right = size - margin - frame - strip - 2 * unit;
    int top = margin + frame + 3 * unit;
    int bottom = size - margin - frame - 3 * unit;
    int gap = 3 * unit;
    int height = (bottom - top - 2 * gap) / 3;
    int lines = size >= 128 ? 4 : 3;
    for (int i = 0; i < 3; ++i) {
        int y = top + i * (height + gap);
        Label(c, left, y, right - unit, y + height - unit, unit, lines);
    }
    return c.pixels;
}
