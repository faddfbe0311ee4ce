// The common address-label products, for a system without the glabels template files.
// Sizes in millimetres or inches as the makers give them.
#include "stock/stock.h"

namespace {

// Lengths are stored in points, 72 to the inch, so 25.4 mm also comes to 72.
constexpr double mm = 72 / 25.4;
constexpr double in = 72;

// x0 and y0 place the first label's corner; dx and dy run from one label's edge to the same edge
// of the next, not across the gap. For L7160, 66.0 less the width 63.5 leaves a gap of 2.5 mm, and
// three columns end at 7.2 + 2 * 66.0 + 63.5 = 202.7 of 210 mm.
LabelStock sheet(const char* brand, const char* part, const char* description, bool a4, int nx, int ny,
                 double width, double height, double x0, double y0, double dx, double dy, double unit) {
    LabelStock s;
    s.brand = brand, s.part = part, s.description = description;
    s.paper = a4 ? "A4" : "US-Letter";
    s.page_width = a4 ? 210 * mm : 8.5 * in;
    s.page_height = a4 ? 297 * mm : 11 * in;
    s.label_width = width * unit, s.label_height = height * unit;
    // The margin is in millimetres even where `unit` is inches.
    s.margin = 1.5 * mm;
    s.layouts = {StockLayout{nx, ny, x0 * unit, y0 * unit, dx * unit, dy * unit}};
    return s;
}

// Across the long side, as an address reads.
LabelStock roll(const char* brand, const char* part, const char* description, double width, double height) {
    LabelStock s;
    s.brand = brand, s.part = part, s.description = description;
    s.paper = "Other";
    // On a roll the page is the label itself, so the layout is a single cell at the origin.
    s.page_width = s.label_width = width * mm;
    s.page_height = s.label_height = height * mm;
    s.margin = 1.5 * mm;
    s.roll = true;
    s.layouts = {StockLayout{1, 1, 0, 0, s.label_width, s.label_height}};
    return s;
}

}  // namespace

// The last argument of a sheet is the unit of the numbers before it; rolls are in millimetres. The
// 62 x 100 mm shipping label is passed as 100, 62 to put its long side across.
std::vector<LabelStock> builtin_stock() {
    return {
        sheet("Avery", "L7160", "Address labels 63.5 x 38.1 mm, 21 a sheet", true, 3, 7, 63.5, 38.1, 7.2, 15.15, 66.0,
              38.1, mm),
        sheet("Avery", "L7163", "Address labels 99.1 x 38.1 mm, 14 a sheet", true, 2, 7, 99.1, 38.1, 4.65, 15.15, 101.6,
              38.1, mm),
        sheet("Zweckform", "3475", "Address labels 70 x 36 mm, 24 a sheet", true, 3, 8, 70, 36, 0, 4.5, 70, 36, mm),
        sheet("Avery", "5160", "Address labels 2 5/8 x 1 in, 30 a sheet", false, 3, 10, 2.625, 1, 0.1875, 0.5, 2.75,
              1, in),
        sheet("Avery", "5161", "Address labels 4 x 1 in, 20 a sheet", false, 2, 10, 4, 1, 0.15625, 0.5, 4.1875, 1, in),
        roll("Dymo", "99010", "Address labels 89 x 28 mm (roll)", 89, 28),
        roll("Dymo", "99012", "Large address labels 89 x 36 mm (roll)", 89, 36),
        roll("Brother", "DK-11209", "Small address labels 62 x 29 mm (roll)", 62, 29),
        roll("Brother", "DK-11202", "Shipping labels 62 x 100 mm (roll)", 100, 62),
    };
}
