// Integer rectangles and regions (unions of rectangles) in pixel coordinates.
// Rectangles are half-open: left and top inside, right and bottom outside.
#pragma once

#include <algorithm>
#include <vector>

namespace display {

struct IRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    // Counts reversed edges as empty as well as zero size; intersect depends on this.
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    IRect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Rectangles that do not meet give reversed edges, so test the result with empty() before
    // using it: {0,0,10,10} with {20,0,30,10} gives {20,0,10,10}.
    IRect intersect(const IRect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    // The smallest rectangle around both, which may include pixels that are in neither.
    IRect unite(const IRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
    // Compares the four edges, so two empty rectangles with different edges are not equal.
    bool operator==(const IRect&) const = default;
};

// A set of pixels kept as disjoint rectangles.
class Region {
public:
    Region() = default;
    explicit Region(const IRect& r) { add(r); }

    const std::vector<IRect>& rects() const { return rects_; }
    // Correct only because the methods never store an empty rectangle.
    bool empty() const { return rects_.empty(); }
    IRect bounds() const;
    bool contains(int x, int y) const;
    void clear() { rects_.clear(); }

    void add(const IRect& r);
    void add(const Region& other);
    void subtract(const IRect& r);
    void intersect(const IRect& r);
    void intersect(const Region& other);
    void offset(int dx, int dy);

private:
    // Disjoint and non-empty, in no promised order; how an area is cut up depends on the order of
    // the calls that built it.
    std::vector<IRect> rects_;
};

}  // namespace display
