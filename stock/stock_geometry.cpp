// What a product must be for its labels to be laid out, previewed and printed: sizes that are
// numbers of a sheet's order, a grid of a sheet's order, and every label on its sheet. A
// template file says what it likes; only what passes here is offered.
#include <algorithm>
#include <cmath>

#include "stock/stock.h"
#include <translate.h>

namespace {

constexpr double mm = 72 / 25.4;

bool within(double value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

}  // namespace

std::string stock_problem(const LabelStock& s) {
    if (s.brand.empty() || s.part.empty()) return _("it has no brand or no part number");
    if (!within(s.page_width, kMinimumLabelSide, kLargestSheetSide) ||
        !within(s.page_height, kMinimumLabelSide, kLargestSheetSide))
        return _("its sheet is not between 2 mm and 1 m across");
    if (!within(s.label_width, kMinimumLabelSide, kLargestSheetSide) ||
        !within(s.label_height, kMinimumLabelSide, kLargestSheetSide))
        return _("its labels are not between 2 mm and 1 m across");
    double half = std::min(s.label_width, s.label_height) / 2;
    if (!within(s.margin, 0, half) || s.margin == half) return _("its margin leaves no room for an address");
    if (!within(s.corner, 0, half)) return _("its corners are rounder than its labels");
    if (s.layouts.empty()) return _("it has no layout");
    if (s.layouts.size() > kMostLayouts) return _("it has more layouts than a sheet has room for");
    long long cells = 0;
    for (const StockLayout& l : s.layouts) {
        if (l.nx < 1 || l.ny < 1 || l.nx > kMostAcross || l.ny > kMostAcross) return _("a layout of it has no labels, or too many");
        cells += (long long)l.nx * l.ny;
        if (!within(l.x0, 0, kLargestSheetSide) || !within(l.y0, 0, kLargestSheetSide) ||
            !within(l.dx, 0, kLargestSheetSide) || !within(l.dy, 0, kLargestSheetSide))
            return _("a layout of it places labels at no length of a sheet's order");
        // A label that starts beyond the sheet's edge would be printed nowhere.
        if (l.x0 + (l.nx - 1) * l.dx >= s.page_width || l.y0 + (l.ny - 1) * l.dy >= s.page_height)
            return _("some of its labels lie off its sheet");
    }
    if (cells > kMostLabelsPerSheet) return _("its sheet holds too many labels");
    return "";
}
