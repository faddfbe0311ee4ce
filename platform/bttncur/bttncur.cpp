// UITOOLBUTTONDRAW: the standard tool button faces. A face is a light grey button with a
// black outline, raised by a white top-left and a dark grey bottom-right bevel, or sunken
// with its picture one pixel down and right; the focused face adds a dotted rectangle.
#include <bttncur.h>
#include <resources.h>

#include "display/pixmap.h"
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

void draw_frame(display::Pixmap& face, bool pressed) {
    int r = face.width - 1, b = face.height - 1;
    fill_row(face, 0, 0, r, BLACK);
    fill_row(face, b, 0, r, BLACK);
    fill_column(face, 0, 0, b, BLACK);
    fill_column(face, r, 0, b, BLACK);
    if (pressed) {
        fill_row(face, 1, 1, r - 1, DARK_GREY);
        fill_column(face, 1, 1, b - 1, DARK_GREY);
        return;
    }
    fill_row(face, 1, 1, r - 1, WHITE);
    fill_column(face, 1, 1, b - 1, WHITE);
    fill_row(face, b - 1, 1, r - 1, DARK_GREY);
    fill_row(face, b - 2, 2, r - 2, DARK_GREY);
    fill_column(face, r - 1, 1, b - 1, DARK_GREY);
    fill_column(face, r - 2, 2, b - 2, DARK_GREY);
}

// Every other pixel, just inside the bevel.
void draw_focus(display::Pixmap& face) {
    int l = 2, t = 2, r = face.width - 4, b = face.height - 4;
    for (int x = l; x <= r; x += 2) {
        face.set(x, t, BLACK);
        face.set(x, b, BLACK);
    }
    for (int y = t; y <= b; y += 2) {
        face.set(l, y, BLACK);
        face.set(r, y, BLACK);
    }
}

// A disabled picture is etched: its shape in dark grey over a white copy one pixel down and
// to the right.
void draw_image(display::Pixmap& face, const char* image, int x0, int y0, bool etched) {
    for (int pass = etched ? 0 : 1; pass < 2; ++pass)
        for (int y = 0; y < bttncur::IMAGE_HEIGHT; ++y)
            for (int x = 0; x < bttncur::IMAGE_WIDTH; ++x) {
                long color = ResourcePixelColor(image[y * bttncur::IMAGE_WIDTH + x]);
                if (color < 0) continue;
                int fx = x0 + x + (pass == 0), fy = y0 + y + (pass == 0);
                if (!face.inside(fx, fy)) continue;
                if (etched) face.set(fx, fy, pass == 0 ? WHITE : DARK_GREY);
                else face.set(fx, fy, uint32_t(color));
            }
}

}  // namespace

BOOL UITOOLBUTTONDRAW(HDC hdc, int x, int y, int cx, int cy, WORD bitmapSet, WORD images,
                      WORD reserved, WORD image, WORD state) {
    if (!hdc || cx < 8 || cy < 8 || image >= bttncur::IMAGE_COUNT || state > COMMANDBUTTON_FOCUS)
        return FALSE;
    display::Pixmap face(cx, cy, LIGHT_GREY);
    bool pressed = state == COMMANDBUTTON_DOWN;
    draw_frame(face, pressed);
    int ix = (cx - bttncur::IMAGE_WIDTH) / 2 + pressed;
    int iy = (cy - bttncur::IMAGE_HEIGHT) / 2 + pressed;
    if (state != BUTTONGROUP_BLANK)
        draw_image(face, bttncur::ToolImages[image], ix, iy, state == BUTTONGROUP_DISABLED);
    if (state == COMMANDBUTTON_FOCUS) draw_focus(face);
    gdi::draw_pixels(hdc, x, y, face, nullptr);
    return TRUE;
}
