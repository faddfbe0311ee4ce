#include "icon_drawing.h"

#include <algorithm>
#include <cstdio>

namespace {

// The VGA colours of the small icon.
const uint32_t Black = 0x000000, LightGrey = 0xC0C0C0, DarkGrey = 0x808080, White = 0xFFFFFF, DarkBlue = 0x000080;

struct Shapes {
    std::vector<IconShape> list;
    void fill(int left, int top, int right, int bottom, uint32_t color) {
        list.push_back(IconShape{left, top, right, bottom, 0, color});
    }
    void rounded(int left, int top, int right, int bottom, int radius, uint32_t color) {
        list.push_back(IconShape{left, top, right, bottom, radius, color});
    }
};

// A square hole punched through the backing: dark inside, its upper and left edges in shadow,
// its lower and right edges catching the light.
void Hole(Shapes& c, int x, int y, int side, int edge) {
    c.fill(x, y, x + side, y + side, DarkGrey);
    c.fill(x, y, x + side, y + edge, Black);
    c.fill(x, y, x + edge, y + side, Black);
    c.fill(x, y + side - edge, x + side, y + side, White);
    c.fill(x + side - edge, y, x + side, y + side, White);
}

// One label: white with a shadow, a first line in dark blue and the address lines in grey.
void Label(Shapes& c, int left, int top, int right, int bottom, int unit, int lines) {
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

// Whether (x, y) lies inside the shape, its corners rounded.
bool Inside(const IconShape& s, int x, int y) {
    if (x < s.left || x >= s.right || y < s.top || y >= s.bottom) return false;
    int r = s.radius;
    int dx = x < s.left + r ? s.left + r - x : x >= s.right - r ? x - (s.right - r - 1) : 0;
    int dy = y < s.top + r ? s.top + r - y : y >= s.bottom - r ? y - (s.bottom - r - 1) : 0;
    return dx * dx + dy * dy <= r * r;
}

}  // namespace

std::vector<IconShape> ApplicationIcon(int size) {
    Shapes c;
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
            c.fill(perforation, y, perforation + unit, std::min(y + 2 * unit, size - margin - frame), DarkGrey);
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
    return c.list;
}

// A sheet of paper standing up, its top right corner turned down, with two labels on it: what
// the file manager shows for a label file.
std::vector<IconShape> LabelFileIcon(int size) {
    Shapes c;
    int unit = size / 64 > 0 ? size / 64 : 1;
    int left = size * 5 / 32, right = size - size * 5 / 32, top = size / 16, bottom = size - size / 16;
    int fold = size / 5;
    c.fill(left, top, right, bottom, Black);
    c.fill(left + unit, top + unit, right - unit, bottom - unit, White);
    // The corner turned down: a grey triangle in steps, edged in black along the crease.
    for (int i = 0; i < fold; i += unit) {
        int x = right - fold + i;
        c.fill(x, top, right, top + i + unit, LightGrey);
        c.fill(x, top + i, x + unit, top + i + unit, Black);
    }
    c.fill(right - fold, top, right - fold + unit, top + fold, Black);
    c.fill(right - fold, top + fold - unit, right, top + fold, Black);
    // Two labels below the fold.
    int labelLeft = left + 2 * unit + size / 32, labelRight = right - 3 * unit - size / 32;
    int labelTop = top + fold + 2 * unit, labelBottom = bottom - 2 * unit - size / 32;
    int height = (labelBottom - labelTop - 2 * unit) / 2;
    for (int i = 0; i < 2; ++i) {
        int y = labelTop + i * (height + 2 * unit);
        Label(c, labelLeft, y, labelRight, y + height, unit, size >= 64 ? 3 : 2);
    }
    return c.list;
}

display::Pixmap DrawIcon(const std::vector<IconShape>& shapes, int size, std::vector<bool>* opaque) {
    opaque->assign(size_t(size) * size, false);
    display::Pixmap pixels(size, size);
    for (const IconShape& s : shapes)
        for (int y = std::max(0, s.top); y < std::min(size, s.bottom); ++y)
            for (int x = std::max(0, s.left); x < std::min(size, s.right); ++x) {
                if (!Inside(s, x, y)) continue;
                pixels.set(x, y, s.color);
                (*opaque)[size_t(y) * size + x] = true;
            }
    return pixels;
}

std::string IconSvg(const std::vector<IconShape>& shapes, int size) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n", size,
                  size, size, size);
    std::string svg = line;
    for (const IconShape& s : shapes) {
        std::snprintf(line, sizeof line, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"", s.left, s.top,
                      s.right - s.left, s.bottom - s.top);
        svg += line;
        if (s.radius > 0) svg += " rx=\"" + std::to_string(s.radius) + "\"";
        std::snprintf(line, sizeof line, " fill=\"#%06X\"/>\n", unsigned(s.color));
        svg += line;
    }
    return svg + "</svg>\n";
}
