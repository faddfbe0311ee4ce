/*
 * Keeps a set of pixels as a list of rectangles and does set arithmetic on it. Adding and
 * subtracting both go through split_around, which cuts a rectangle into what lies outside another;
 * intersecting works pair by pair. The methods keep two rules that the others rely on: no two
 * rectangles in rects_ overlap, and none is empty.
 */
#include "geometry.h"

namespace display {

namespace {

// The parts of `p` outside `cut`: up to four rectangles above, below, left and right of it.
void split_around(const IRect& p, const IRect& cut, std::vector<IRect>& out) {
    // With p {0,0,10,10} and cut {2,3,6,7} the pieces are {0,0,10,3}, {0,7,10,10}, {0,3,2,7} and
    // {6,3,10,7}. The upper and lower strips take the full width and the side pieces only the rows
    // of the overlap, so no corner is covered twice.
    IRect common = p.intersect(cut);
    if (common.empty()) {
        out.push_back(p);
        return;
    }
    if (p.top < common.top) out.push_back({p.left, p.top, p.right, common.top});
    if (common.bottom < p.bottom) out.push_back({p.left, common.bottom, p.right, p.bottom});
    if (p.left < common.left) out.push_back({p.left, common.top, common.left, common.bottom});
    if (common.right < p.right) out.push_back({common.right, common.top, p.right, common.bottom});
}

}  // namespace

IRect Region::bounds() const {
    // The empty start does not pull the origin into the result, because unite ignores an empty
    // side.
    IRect b;
    for (const IRect& r : rects_) b = b.unite(r);
    return b;
}

bool Region::contains(int x, int y) const {
    for (const IRect& r : rects_)
        if (r.contains(x, y)) return true;
    return false;
}

// Adding {5,0,15,10} to a region of {0,0,10,10} stores just {10,0,15,10}.
void Region::add(const IRect& r) {
    if (r.empty()) return;
    // Keep the pieces disjoint: add only what the region does not cover yet.
    std::vector<IRect> pieces{r};
    for (const IRect& have : rects_) {
        std::vector<IRect> next;
        for (const IRect& p : pieces) split_around(p, have, next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    // Inserted only after the loop, which walks rects_ and must not see it change.
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::add(const Region& other) {
    // Adding a region to itself is harmless: each rectangle is already covered, so add returns
    // before it touches the vector being walked.
    for (const IRect& r : other.rects_) add(r);
}

void Region::subtract(const IRect& cut) {
    if (cut.empty()) return;
    std::vector<IRect> next;
    for (const IRect& p : rects_) split_around(p, cut, next);
    rects_.swap(next);
}

void Region::intersect(const IRect& r) {
    std::vector<IRect> next;
    for (const IRect& p : rects_) {
        IRect common = p.intersect(r);
        if (!common.empty()) next.push_back(common);
    }
    rects_.swap(next);
}

void Region::intersect(const Region& other) {
    std::vector<IRect> next;
    for (const IRect& p : rects_)
        for (const IRect& q : other.rects_) {
            // Both lists are disjoint, so the overlaps of different pairs are disjoint too and
            // need no splitting.
            IRect common = p.intersect(q);
            if (!common.empty()) next.push_back(common);
        }
    rects_.swap(next);
}

void Region::offset(int dx, int dy) {
    for (IRect& r : rects_) r = r.offset(dx, dy);
}

}  // namespace display
