// Lines: MoveTo, LineTo and Polyline, with solid, styled and wide pens.
#include "lines.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "painting.h"

namespace gdi {

namespace {

// Runs of on and off pixels of the styled pens.
std::span<const int> dash_pattern(int style) {
    // Runs alternate starting with an on run, so even entries are drawn and odd ones are gaps.
    static constexpr int dash[] = {18, 6};
    static constexpr int dot[] = {3, 3};
    static constexpr int dashDot[] = {9, 6, 3, 6};
    static constexpr int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    // An empty pattern means an unbroken line, which is what PS_SOLID and PS_INSIDEFRAME get.
    default: return {};
    }
}

// The pattern must not be empty, or the modulo would divide by zero; stroke_path checks first.
// With {18, 6}, step 44 becomes 20, passes the first run with 2 left and falls in entry 1, a gap.
bool pen_on(std::span<const int> pattern, int step) {
    int length = 0;
    for (int run : pattern) length += run;
    step %= length;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (step < pattern[i]) return i % 2 == 0;
        step -= pattern[i];
    }
    return true;
}

// The pixels of a segment, Bresenham's way, end point left out.
template <class Plot>
void walk_segment(Point from, Point to, Plot plot) {
    // dy is kept negative, so error holds the balance of both axes. From (0, 0) to (3, 1) it
    // starts at 2 and the walk plots (0, 0), (1, 0) and (2, 1).
    int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    int x = from.x, y = from.y;
    while (x != to.x || y != to.y) {
        plot(x, y);
        // Both tests use the value from before either change, so one pass can move on both axes.
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

}  // namespace

void stroke_path(DeviceContext& dc, const std::vector<Point>& points) {
    const Pen& pen = selected_pen(dc);
    if (pen.style == PS_NULL) return;
    // Wider pens get no pattern and draw unbroken whatever their style.
    std::span<const int> pattern = pen.width <= 1 ? dash_pattern(pen.style) : std::span<const int>{};
    int width = pen.width, half = width / 2;
    bool opaqueGaps = dc.background_mode == OPAQUE;
    auto plot = [&](int x, int y) {
        COLORREF color = pen.color;
        if (!pattern.empty()) {
            // The step also advances on gaps that are not painted, otherwise the line would never
            // leave a gap.
            bool on = pen_on(pattern, dc.style_step++);
            if (!on && !opaqueGaps) return;
            if (!on) color = dc.background_color;
        }
        paint_rect(dc, {x - half, y - half, x - half + width, y - half + width}, color);
    };
    for (size_t i = 1; i < points.size(); ++i) {
        Point from = points[i - 1], to = points[i];
        // A solid pen's straight segment is one band: the squares the walk would paint side by
        // side, from the start to the pixel before the end.
        if (pattern.empty() && (from.x == to.x || from.y == to.y)) {
            // Without this, a segment of no length would get step -1 and a last point beyond its
            // start, painting two pixels.
            if (from.x == to.x && from.y == to.y) continue;
            int step = from.y == to.y ? (to.x > from.x ? 1 : -1) : (to.y > from.y ? 1 : -1);
            // From (2, 5) to (6, 5) the last pixel is x = 5; drawn the other way it is x = 3.
            Point last = from.y == to.y ? Point{to.x - step, to.y} : Point{to.x, to.y - step};
            int left = std::min(from.x, last.x), top = std::min(from.y, last.y);
            int right = std::max(from.x, last.x), bottom = std::max(from.y, last.y);
            paint_rect(dc, {left - half, top - half, right - half + width, bottom - half + width}, pen.color);
            continue;
        }
        walk_segment(from, to, plot);
    }
}

}  // namespace gdi

using namespace gdi;

DWORD MoveTo(HDC hdc, int x, int y) {
    DeviceContext* dc = context_from(hdc);
    if (!dc) return 0;
    DWORD previous = DWORD(MAKELONG(WORD(int16_t(dc->x)), WORD(int16_t(dc->y))));
    dc->x = x;
    dc->y = y;
    // A new starting point restarts the dash pattern, while successive LineTo calls carry it on.
    dc->style_step = 0;
    return previous;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = drawing_context(hdc);
    if (!dc) return FALSE;
    stroke_path(*dc, {{dc->x, dc->y}, {x, y}});
    // The end pixel was not painted; a following LineTo starts from it.
    dc->x = x;
    dc->y = y;
    return TRUE;
}

// Draws from the first point on, leaving the current position as it was.
BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = drawing_context(hdc);
    if (!dc || !points || count < 2) return FALSE;
    std::vector<Point> path;
    path.reserve(size_t(count));
    for (int i = 0; i < count; ++i) path.push_back({points[i].x, points[i].y});
    // The pattern starts afresh for this figure, and the saved step lets a later LineTo continue
    // its own dashes.
    int savedStep = dc->style_step;
    dc->style_step = 0;
    stroke_path(*dc, path);
    dc->style_step = savedStep;
    return TRUE;
}
