// Ellipse: the rows of the shape inscribed in a box, outlined by the pen and filled by the
// brush. Rows are found from pixel centres, so the shape is symmetric in its box.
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

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = drawing_context(hdc);
    if (!dc) return FALSE;
    IRect box = ordered_rect(left, top, right, bottom);
    const Pen& pen = selected_pen(*dc);
    const Brush& brush = selected_brush(*dc);
    if (pen.style == PS_NULL) {
        // One pixel less to the right and bottom, as Rectangle does without an outline.
        if (brush.hollow) return TRUE;
        IRect smaller{box.left, box.top, box.right - 1, box.bottom - 1};
        std::vector<Row> rows = ellipse_rows(smaller);
        for (size_t i = 0; i < rows.size(); ++i)
            paint_rect(*dc, {rows[i].left, smaller.top + int(i), rows[i].right, smaller.top + int(i) + 1}, brush.color);
        return TRUE;
    }
    // The outline is what the box holds and the box shrunk by the pen's width does not.
    int w = pen.width;
    IRect innerBox{box.left + w, box.top + w, box.right - w, box.bottom - w};
    std::vector<Row> outer = ellipse_rows(box);
    std::vector<Row> inner = ellipse_rows(innerBox);
    for (size_t i = 0; i < outer.size(); ++i) {
        int y = box.top + int(i);
        Row o = outer[i];
        if (o.empty()) continue;
        Row in;
        if (y >= innerBox.top && y < innerBox.bottom) in = inner[size_t(y - innerBox.top)];
        if (in.empty()) {
            paint_rect(*dc, {o.left, y, o.right, y + 1}, pen.color);
            continue;
        }
        if (!brush.hollow) paint_rect(*dc, {in.left, y, in.right, y + 1}, brush.color);
        paint_rect(*dc, {o.left, y, in.left, y + 1}, pen.color);
        paint_rect(*dc, {in.right, y, o.right, y + 1}, pen.color);
    }
    return TRUE;
}
