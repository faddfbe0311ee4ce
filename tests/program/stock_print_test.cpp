// Printing on label stock to "PDF file", read back with pdftotext: each label's words inside
// its cell of the sheet, the start position, the offsets, the test page and a label roll.
#include "print_fixture.h"

#include <filesystem>

#include "../temp_folder.h"
#include "stock/stock.h"

namespace {

constexpr double mm = 72 / 25.4;

struct SheetCase {
    const char* name;
    const char* stock;
    int row, column;          // the first free label
    const char* across;       // offsets typed, mm
    const char* down;
    bool test_page;
    std::vector<int> labels_per_page;
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class StockSheets : public PrintFixture, public ::testing::WithParamInterface<SheetCase> {
protected:
    StockSheets() : PrintFixture(false) {
        // The built-in products, no print server, settings of the test's own.
        setenv("XDG_DATA_DIRS", folder.path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
        setenv("CUPS_SERVER", folder.at("no-cups.sock").c_str(), 1);
        start();
    }

    static std::string line(int label, int n) {
        const char* words[] = {"Person", "Street", "Town", "Code"};
        return std::string(words[n]) + " " + std::to_string(100 + label);
    }

    TempFolder folder;
};

TEST_P(StockSheets, every_label_lands_inside_its_cell) {
    const SheetCase& c = GetParam();
    for (int i = 0; i < 25; ++i) type_label({line(i, 0), line(i, 1), line(i, 2), line(i, 3)});
    ASSERT_TRUE(choose("File", "Print Labels..."));
    HWND dialog = window_captioned("Print Labels");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(robot.set_dialog_text(dialog, 407, c.stock));  // the search finds one product
    ASSERT_TRUE(robot.set_dialog_text(dialog, 411, std::to_string(c.row)));
    ASSERT_TRUE(robot.set_dialog_text(dialog, 413, std::to_string(c.column)));
    ASSERT_TRUE(robot.set_dialog_text(dialog, 415, c.across));
    ASSERT_TRUE(robot.set_dialog_text(dialog, 417, c.down));
    ASSERT_TRUE(robot.press_dialog_button(dialog, c.test_page ? "Test page" : "Print..."));
    HWND print = window_captioned("Print");
    ASSERT_TRUE(print);
    std::string path = folder.at("labels.pdf");
    ASSERT_TRUE(robot.set_dialog_text(print, kPathBox, path));
    ASSERT_TRUE(robot.press_dialog_button(print, "OK"));
    EXPECT_FALSE(robot.message_box().found) << robot.message_box().text;

    const LabelStock* stock = find_stock(c.stock);
    ASSERT_TRUE(stock);
    std::vector<pdf_text::Page> pages = pdf_text::read(path);
    ASSERT_EQ(pages.size(), c.labels_per_page.size());
    std::vector<StockCell> cells = sheet_cells(*stock);
    double dx = std::atof(c.across) * mm, dy = std::atof(c.down) * mm;
    int label = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_NEAR(pages[p].width, stock->page_width, 1);
        EXPECT_NEAR(pages[p].height, stock->page_height, 1);
        const std::vector<pdf_text::Word>& words = pages[p].words;
        if (c.test_page) {
            EXPECT_TRUE(words.empty());  // outlines only
            continue;
        }
        // Two words a line, eight a label, and none outside the labels' cells.
        EXPECT_EQ(words.size(), size_t(8 * c.labels_per_page[p])) << "page " << p + 1;
        int first = p == 0 ? (c.row - 1) * stock->layouts[0].nx + c.column - 1 : 0;
        for (int k = 0; k < c.labels_per_page[p]; ++k, ++label) {
            const StockCell& cell = cells[size_t(first + k)];
            double left = cell.x + dx, top = cell.y + dy;
            std::string inside;
            for (const pdf_text::Word& w : words)
                if (w.x >= left && w.x < left + stock->label_width && w.y >= top - 1 && w.y < top + stock->label_height)
                    inside += (inside.empty() ? "" : " ") + w.text;
            std::string wanted;
            for (int n = 0; n < 4; ++n) wanted += (n ? " " : "") + line(label, n);
            EXPECT_EQ(inside, wanted) << "page " << p + 1 << " cell " << first + k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stock, StockSheets,
    ::testing::Values(
        // 25 labels on a 3 x 7 sheet: one sheet and four cells of a second.
        SheetCase{"a4_three_by_seven", "Avery L7160", 1, 1, "0", "0", false, {21, 4}},
        // From row 3, column 2: the first seven cells stay empty.
        SheetCase{"start_row_3_column_2", "Avery L7160", 3, 2, "0", "0", false, {14, 11}},
        SheetCase{"offsets", "Avery L7160", 1, 1, "2.5", "-1.5", false, {21, 4}},
        SheetCase{"test_page", "Avery L7160", 1, 1, "0", "0", true, {1}},
        // A label printer: one label a page of the label's size.
        SheetCase{"roll", "Brother DK-11209", 1, 1, "0", "0", false, std::vector<int>(25, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
