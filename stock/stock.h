// Label stock: sheets of labels and label-printer rolls, their geometry in points, and where
// they come from (the glabels template files when installed, a table of our own otherwise).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// A grid of labels on the sheet: nx across, ny down, the first at (x0, y0), dx and dy apart.
struct StockLayout {
    int nx = 1, ny = 1;
    double x0 = 0, y0 = 0, dx = 0, dy = 0;
};

enum class StockShape { Rectangle, Round };

struct LabelStock {
    std::string brand, part, description;
    std::string paper;  // "A4", "US-Letter", ... or "Other" for a size of its own
    double page_width = 0, page_height = 0;
    double label_width = 0, label_height = 0;
    double corner = 0;  // the rectangle's corner radius
    double margin = 0;  // kept clear of print inside each label
    StockShape shape = StockShape::Rectangle;
    std::vector<StockLayout> layouts;
    // A label printer's roll: one label a page, on a page of the label's size.
    bool roll = false;

    std::string name() const { return brand + " " + part; }
    int labels_per_sheet() const;
};

// One label's cell on its sheet, in points from the sheet's top-left corner.
struct StockCell {
    double x = 0, y = 0;
};

// The cells of a sheet in the order labels fill them: row by row, left to right, layout by
// layout.
std::vector<StockCell> sheet_cells(const LabelStock& stock);

// The orders of size a product may have: no label smaller than 2 mm (an address needs more),
// no sheet or roll longer than a metre, and no more labels on one than a sheet of stamps.
// Within them every length in device units of a printer fits the coordinates of its context.
constexpr double kMinimumLabelSide = 2 * 72 / 25.4;
constexpr double kLargestSheetSide = 1000 * 72 / 25.4;
constexpr size_t kMostLayouts = 64;
constexpr int kMostAcross = 1000;
constexpr long long kMostLabelsPerSheet = 10000;

// Why `stock` cannot be offered (its sizes, its layouts, labels off its sheet); empty when it
// can.
std::string stock_problem(const LabelStock& stock);

// Lengths as the template files write them ("63.5mm", "1in", "2.5cm", "12pt", "5": points);
// false for anything else.
bool parse_length(const char* text, double& points);

// The messages about the template files are in the program's character set and the user's
// language: UTF-8 text of the files and their names converted with ProgramText, the rest said
// with Said, which puts each of `words` in place of the next "%s" of the translated `english`.
std::string ProgramText(const std::string& utf8);
std::string Said(const char* english, std::initializer_list<std::string> words);

// A product a template file describes that is not offered: its name (in the program's
// character set) and the message that says why.
struct LeftOutProduct {
    std::string name;
    std::string message;
};

// The templates of every *-templates.xml file in `folder`, sizes from its paper-sizes.xml, with
// their "equiv" entries resolved. A file that cannot be read or parsed is skipped, and
// `messages` says which and why, and why products are left out (the first few of each file);
// `leftOut` gets every product left out.
std::vector<LabelStock> read_template_folder(const std::string& folder, std::vector<std::string>& messages,
                                             std::vector<LeftOutProduct>* leftOut = nullptr);
// The same of only the files that hold one of `words` (lower case) in any case, the others
// passed over unparsed (none given: every file); `hasFiles` says whether the folder has
// template files at all.
std::vector<LabelStock> read_template_folder_mentioning(const std::string& folder, const std::vector<std::string>& words,
                                                        std::vector<std::string>& messages, bool* hasFiles = nullptr,
                                                        std::vector<LeftOutProduct>* leftOut = nullptr);

// Our own table of the common address-label products, for systems without the template files.
std::vector<LabelStock> builtin_stock();

// What the stock dialog offers: the installed templates (from the first folder of
// $XDG_DATA_DIRS that has them) and the built-in table for what they lack, sorted by name.
// Read when first asked for, never at start-up.
const std::vector<LabelStock>& stock_database();
const std::vector<std::string>& stock_database_messages();
// The stock of that name ("Avery L7160"), regardless of case; null when there is none.
const LabelStock* find_stock(const std::string& name);
// The same product as find_stock finds, for a job on one stock: until the whole database is
// read, only the template files that name its part number (and the product it equals) are
// parsed.
std::optional<LabelStock> stock_named(const std::string& name);
// The message that says why the product of that name (regardless of case) is not offered;
// empty when none does.
std::string why_not_offered(const std::string& name);
// Whether `stock` matches every word of `search` in its brand, part or description.
bool stock_matches(const LabelStock& stock, const std::string& search);
