// UITOOLBUTTONDRAW: the standard tool button faces. A face is a light grey button with a
// black outline, raised by a white top-left and a dark grey bottom-right bevel, or sunken
// with its picture one pixel down and right; the focused face adds a dotted rectangle.
#include <bttncur.h>
#include <resources.h>

#include <algorithm>

#include "display/pixmap.h"
#include "gdi/picture_scaling.h"
#include "gdi/gdi_internal.h"
#include "tool_images.h"

namespace {

constexpr uint32_t BLACK = 0x000000;
constexpr uint32_t DARK_GREY = 0x808080;
constexpr uint32_t LIGHT_GREY = 0xC0C0C0;
constexpr uint32_t WHITE = 0xFFFFFF;

void fill_row(display::Pixmap& face, int y, int x0, int x1, uint32_t color) {
    for (int x = x0; x <= x1; ++x) face.set(x, y, color);
}

void fill_column(display::Pixmap& face, int x, int y0, int y1, uint32_t color) {
    for (int y = y0; y <= y1; ++y) face.set(x, y, color);
}

// Lines `line` pixels thick: one on a screen of 96 dots an inch, and as many as a logical
// pixel's whole device pixels on a finer one, so that the face stays crisp.
void draw_frame(display::Pixmap& face, bool pressed, int line) {
    int r = face.width - 1, b = face.height - 1;
    for (int i = 0; i < line; ++i) {
        fill_row(face, i, 0, r, BLACK);
        fill_row(face, b - i, 0, r, BLACK);
        fill_column(face, i, 0, b, BLACK);
        fill_column(face, r - i, 0, b, BLACK);
    }
    int in = line, innerR = r - line, innerB = b - line;
    if (pressed) {
        for (int i = 0; i < line; ++i) {
            fill_row(face, in + i, in, innerR, DARK_GREY);
            fill_column(face, in + i, in, innerB, DARK_GREY);
        }
        return;
    }
    for (int i = 0; i < line; ++i) {
        fill_row(face, in + i, in, innerR, WHITE);
        fill_column(face, in + i, in, innerB, WHITE);
    }
    for (int i = 0; i < 2 * line; ++i) {
        int inset = i < line ? in : in + line;
        fill_row(face, innerB - i, inset, innerR, DARK_GREY);
        fill_column(face, innerR - i, inset, innerB, DARK_GREY);
    }
}

// Every other pixel (every other `line` pixels), just inside the bevel.
void draw_focus(display::Pixmap& face, int line) {
    int l = 2 * line, t = 2 * line, r = face.width - 4 * line, b = face.height - 4 * line;
    for (int x = l; x <= r; x += 2 * line)
        for (int i = 0; i < line; ++i)
            for (int j = 0; j < line; ++j) {
                face.set(x + i, t + j, BLACK);
                face.set(x + i, b + j, BLACK);
            }
    for (int y = t; y <= b; y += 2 * line)
        for (int i = 0; i < line; ++i)
            for (int j = 0; j < line; ++j) {
                face.set(l + i, y + j, BLACK);
                face.set(r + i, y + j, BLACK);
            }
}

// The picture of an image at the face's resolution: the pixel art itself, or on a finer
// screen the art drawn anew at the device size.
gdi::Picture image_picture(const char* image, display::Scale scale) {
    gdi::Picture art{display::Pixmap(bttncur::IMAGE_WIDTH, bttncur::IMAGE_HEIGHT, 0),
                     std::vector<bool>(bttncur::IMAGE_WIDTH * bttncur::IMAGE_HEIGHT)};
    for (int y = 0; y < bttncur::IMAGE_HEIGHT; ++y)
        for (int x = 0; x < bttncur::IMAGE_WIDTH; ++x) {
            long color = ResourcePixelColor(image[y * bttncur::IMAGE_WIDTH + x]);
            if (color < 0) continue;
            art.pixels.set(x, y, uint32_t(color));
            art.mask[size_t(y) * bttncur::IMAGE_WIDTH + x] = true;
        }
    return scale.unit() ? art : gdi::scale_picture(art.pixels, &art.mask, scale);
}

// A disabled picture is etched: its shape in dark grey over a white copy one line down and
// to the right.
void draw_image(display::Pixmap& face, const gdi::Picture& image, int x0, int y0, bool etched, int line) {
    const display::Pixmap& p = image.pixels;
    for (int pass = etched ? 0 : 1; pass < 2; ++pass)
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                if (!image.mask[size_t(y) * p.width + x]) continue;
                int shift = pass == 0 ? line : 0;
                int fx = x0 + x + shift, fy = y0 + y + shift;
                if (!face.inside(fx, fy)) continue;
                if (etched) face.set(fx, fy, pass == 0 ? WHITE : DARK_GREY);
                else face.set(fx, fy, p.at(x, y));
            }
}

}  // namespace

// On a finer screen the face is made at the device's size and copied as it is.
BOOL UITOOLBUTTONDRAW(HDC hdc, int x, int y, int cx, int cy, WORD bitmapSet, WORD images,
                      WORD reserved, WORD image, WORD state) {
    if (!hdc || cx < 8 || cy < 8 || image >= bttncur::IMAGE_COUNT || state > COMMANDBUTTON_FOCUS)
        return FALSE;
    display::Scale scale = gdi::dc_scale(hdc);
    int line = std::max(1, scale.numerator / scale.denominator);
    display::Pixmap face(scale.device(cx), scale.device(cy), LIGHT_GREY);
    bool pressed = state == COMMANDBUTTON_DOWN;
    draw_frame(face, pressed, line);
    if (state != BUTTONGROUP_BLANK) {
        gdi::Picture picture = image_picture(bttncur::ToolImages[image], scale);
        int ix = (face.width - picture.pixels.width) / 2 + (pressed ? line : 0);
        int iy = (face.height - picture.pixels.height) / 2 + (pressed ? line : 0);
        draw_image(face, picture, ix, iy, state == BUTTONGROUP_DISABLED, line);
    }
    if (state == COMMANDBUTTON_FOCUS) draw_focus(face, line);
    if (scale.unit()) gdi::draw_pixels(hdc, x, y, face, nullptr);
    else gdi::draw_fine_pixels(hdc, x, y, cx, cy, face);
    return TRUE;
}
