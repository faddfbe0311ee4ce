// Arithmetic on RECTs. Rectangles are half-open: right and bottom lie outside.
#include <algorithm>

#include <windows.h>

namespace {

// Inverted rectangles count as empty, as do those of zero width or height.
bool empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

void SetRect(RECT* rect, int left, int top, int right, int bottom) {
    // Coordinates are cut to 16 bits, so 40000 becomes -25536. Inflating and offsetting pass
    // through here and wrap likewise.
    if (rect) *rect = {int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

void SetRectEmpty(RECT* rect) { SetRect(rect, 0, 0, 0, 0); }

void CopyRect(RECT* to, const RECT* from) {
    if (to && from) *to = *from;
}

void InflateRect(RECT* rect, int dx, int dy) {
    // Negative amounts shrink. Going too far crosses the edges, 0..10 by -6 giving 6..4, which
    // then counts as empty.
    if (rect) SetRect(rect, rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy);
}

void OffsetRect(RECT* rect, int dx, int dy) {
    if (rect) SetRect(rect, rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy);
}

// Empty when the two do not meet; then `out` is set empty too.
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
    if (!out || !a || !b) return FALSE;
    // Built apart from `out`, which may therefore be the same rectangle as `a` or `b`.
    RECT common{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                std::min(a->bottom, b->bottom)};
    if (empty(common)) {
        SetRectEmpty(out);
        return FALSE;
    }
    *out = common;
    return TRUE;
}

// An empty rectangle adds nothing to the union.
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
    if (!out || !a || !b) return FALSE;
    if (empty(*a) && empty(*b)) {
        SetRectEmpty(out);
        return FALSE;
    }
    if (empty(*a)) {
        *out = *b;
    } else if (empty(*b)) {
        *out = *a;
    } else {
        *out = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    }
    return TRUE;
}

// A null pointer counts as empty.
BOOL IsRectEmpty(const RECT* rect) { return !rect || empty(*rect); }

BOOL PtInRect(const RECT* rect, POINT point) {
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    // Compares coordinates only: two empty rectangles at different places are not equal.
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
