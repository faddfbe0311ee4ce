// Ellipse: the rows of the shape inscribed in a box, outlined by the pen and filled by the
// brush. Rows are found from pixel centres, so the shape is symmetric in its box.
#include <algorithm>
#include <cmath>
#include <vector>

#include "painting.h"

namespace gdi {

using display::IRect;

namespace {

struct Row {
    int left = 0;  // inclusive
    int right = 0;  // exclusive
    bool empty() const { return right <= left; }
};

// Row y - box.top of the ellipse inscribed in box; empty rows where it has none.
std::vector<Row> ellipse_rows(const IRect& box) {
    std::vector<Row> rows(size_t(std::max(box.height(), 0)));
    if (box.empty()) return rows;
    double a = box.width() / 2.0, b = box.height() / 2.0;
    double centreX = (box.left + box.right) / 2.0, centreY = (box.top + box.bottom) / 2.0;
    for (int y = box.top; y < box.bottom; ++y) {
        double dy = (y + 0.5 - centreY) / b;
        if (std::abs(dy) >= 1) continue;
        double half = a * std::sqrt(1 - dy * dy);
        // Pixels whose centre lies within the half width of the row.
        int left = int(std::ceil(centreX - half - 0.5));
        int right = int(std::floor(centreX + half - 0.5)) + 1;
        rows[size_t(y - box.top)] = {std::max(left, box.left), std::min(right, box.right)};
    }
    return rows;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

// A device of a finer scale gets the shape computed at its own resolution: rows of device
// pixels inside the device pixels of the box, the outline as many device pixels wide as the
// pen's logical width covers whole.
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = drawing_context(hdc);
    if (!dc) return FALSE;
    IRect box = ordered_rect(left, top, right, bottom);
    const Pen& pen = selected_pen(*dc);
    const Brush& brush = selected_brush(*dc);
    display::Scale scale = dc->device->scale();
    // What is painted: rows in logical pixels, or in device pixels from the box's corner.
    auto paint = [&](int rowLeft, int y, int rowRight, COLORREF color) {
        if (scale.unit()) paint_rect(*dc, {rowLeft, y, rowRight, y + 1}, color);
        else paint_fine_rect(*dc, box, {rowLeft, y, rowRight, y + 1}, box.left, box.top, color);
    };
    IRect shape = scale.unit() ? box : IRect{0, 0, scale.device(box.width()), scale.device(box.height())};
    int one = std::max(1, scale.numerator / scale.denominator);  // a logical pixel's whole device pixels
    if (pen.style == PS_NULL) {
        // One pixel less to the right and bottom, as Rectangle does without an outline.
        if (brush.hollow) return TRUE;
        IRect smaller{shape.left, shape.top, shape.right - one, shape.bottom - one};
        std::vector<Row> rows = ellipse_rows(smaller);
        for (size_t i = 0; i < rows.size(); ++i) paint(rows[i].left, smaller.top + int(i), rows[i].right, brush.color);
        return TRUE;
    }
    // The outline is what the box holds and the box shrunk by the pen's width does not.
    int w = pen.width * one;
    IRect innerBox{shape.left + w, shape.top + w, shape.right - w, shape.bottom - w};
    std::vector<Row> outer = ellipse_rows(shape);
    std::vector<Row> inner = ellipse_rows(innerBox);
    for (size_t i = 0; i < outer.size(); ++i) {
        int y = shape.top + int(i);
        Row o = outer[i];
        if (o.empty()) continue;
        Row in;
        if (y >= innerBox.top && y < innerBox.bottom) in = inner[size_t(y - innerBox.top)];
        if (in.empty()) {
            paint(o.left, y, o.right, pen.color);
            continue;
        }
        if (!brush.hollow) paint(in.left, y, in.right, brush.color);
        paint(o.left, y, in.left, pen.color);
        paint(in.right, y, o.right, pen.color);
    }
    return TRUE;
}
