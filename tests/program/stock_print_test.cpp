// Printing on label stock to "PDF file", read back with pdftotext: each label's words inside
// its cell of the sheet, the start position, the offsets, the test page and a label roll.
#include "stock_fixture.h"

#include <filesystem>

#include "pdf_raster.h"
#include "res/resource.h"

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

class StockPrinting : public StockFixture {
protected:
    static std::string line(int label, int n) {
        const char* words[] = {"Person", "Street", "Town", "Code"};
        return std::string(words[n]) + " " + std::to_string(100 + label);
    }

    // Prints on `stock` from the first free label and with the offsets typed, the test page or
    // the labels, to `path`.
    void print_on(const char* stock, int row, int column, const char* across, const char* down, bool testPage,
                  const std::string& path) {
        HWND dialog = open_print_labels(stock);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(robot.set_dialog_text(dialog, 411, std::to_string(row)));
        ASSERT_TRUE(robot.set_dialog_text(dialog, 413, std::to_string(column)));
        ASSERT_TRUE(robot.set_dialog_text(dialog, 415, across));
        ASSERT_TRUE(robot.set_dialog_text(dialog, 417, down));
        print_to(dialog, testPage ? "Test page" : "Print...", path);
        EXPECT_FALSE(robot.message_box().found) << robot.message_box().text;
    }

    // File > Print Labels... with `stock` searched for (the search finds one product); null
    // when the dialog did not come.
    HWND open_print_labels(const char* stock) {
        if (!choose("File", "Print Labels...")) return nullptr;
        HWND dialog = window_captioned("Print Labels");
        if (!dialog || !robot.set_dialog_text(dialog, 407, stock)) return nullptr;
        return dialog;
    }

    // The dialog's `button`, then OK in the print dialog with `path` as the PDF file.
    void print_to(HWND dialog, const char* button, const std::string& path) {
        ASSERT_TRUE(robot.press_dialog_button(dialog, button));
        HWND print = window_captioned("Print");
        ASSERT_TRUE(print);
        ASSERT_TRUE(robot.set_dialog_text(print, kPathBox, path));
        ASSERT_TRUE(robot.press_dialog_button(print, "OK"));
    }
};

class StockSheets : public StockPrinting, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(StockSheets, every_label_lands_inside_its_cell) {
    const SheetCase& c = GetParam();
    for (int i = 0; i < 25; ++i) type_label({line(i, 0), line(i, 1), line(i, 2), line(i, 3)});
    std::string path = folder.at("labels.pdf");
    print_on(c.stock, c.row, c.column, c.across, c.down, c.test_page, path);
    if (HasFatalFailure()) return;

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

// Whether a black pixel lies within `reach` pixels of (x, y).
bool InkNear(const pdf_raster::Page& page, int x, int y, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (page.at(x + dx, y + dy) < 128) return true;
    return false;
}

TEST_F(StockPrinting, the_test_page_outlines_each_cell_where_the_stock_puts_it_and_the_words_print_inside) {
    for (int i = 0; i < 21; ++i) type_label({line(i, 0), line(i, 1), line(i, 2), line(i, 3)});
    std::string testPage = folder.at("test.pdf"), labels = folder.at("labels.pdf");
    print_on("Avery L7160", 1, 1, "2.5", "-1.5", true, testPage);
    print_on("Avery L7160", 1, 1, "2.5", "-1.5", false, labels);
    if (HasFatalFailure()) return;

    const LabelStock* stock = find_stock("Avery L7160");
    ASSERT_TRUE(stock);
    std::vector<pdf_text::Page> words = pdf_text::read(testPage);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_TRUE(words[0].words.empty());  // outlines and crosses only
    const int dpi = 300;
    pdf_raster::Page page = pdf_raster::render(testPage, 1, dpi);
    ASSERT_EQ(page.width, int(std::lround(stock->page_width * dpi / 72)));
    auto px = [dpi](double points) { return int(std::lround(points * dpi / 72)); };
    double dx = 2.5 * mm, dy = -1.5 * mm;
    std::vector<StockCell> cells = sheet_cells(*stock);
    for (size_t i = 0; i < cells.size(); ++i) {
        int left = px(cells[i].x + dx), top = px(cells[i].y + dy);
        int right = px(cells[i].x + dx + stock->label_width), bottom = px(cells[i].y + dy + stock->label_height);
        for (double at : {0.1, 0.3, 0.7, 0.9}) {
            int x = left + int((right - left) * at), y = top + int((bottom - top) * at);
            EXPECT_TRUE(InkNear(page, x, top, 2)) << "cell " << i << " top edge";
            EXPECT_TRUE(InkNear(page, x, bottom, 2)) << "cell " << i << " bottom edge";
            EXPECT_TRUE(InkNear(page, left, y, 2)) << "cell " << i << " left edge";
            EXPECT_TRUE(InkNear(page, right, y, 2)) << "cell " << i << " right edge";
        }
        int cx = (left + right) / 2, cy = (top + bottom) / 2;
        EXPECT_TRUE(InkNear(page, cx, cy, 1)) << "cell " << i << " centre cross";
        // Nothing else inside the cell, nor just outside it.
        EXPECT_FALSE(InkNear(page, left + (right - left) / 4, top + (bottom - top) / 4, 3)) << "cell " << i;
        EXPECT_FALSE(InkNear(page, right - (right - left) / 4, bottom - (bottom - top) / 4, 3)) << "cell " << i;
        EXPECT_FALSE(InkNear(page, left - 8, cy, 3)) << "cell " << i << " left of it";
        EXPECT_FALSE(InkNear(page, cx, top - 8, 3)) << "cell " << i << " above it";
    }

    // The labels printed with the same offsets land inside the outlines the test page drew,
    // each label's eight words in its own cell.
    std::vector<pdf_text::Page> printed = pdf_text::read(labels);
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_EQ(printed[0].words.size(), cells.size() * 8);
    for (size_t i = 0; i < cells.size(); ++i) {
        double left = cells[i].x + dx, top = cells[i].y + dy;
        std::string inside;
        for (const pdf_text::Word& w : printed[0].words)
            if (w.x > left && w.x < left + stock->label_width && w.y > top && w.y < top + stock->label_height)
                inside += (inside.empty() ? "" : " ") + w.text;
        std::string wanted;
        for (int n = 0; n < 4; ++n) wanted += (n ? " " : "") + line(int(i), n);
        EXPECT_EQ(inside, wanted) << "cell " << i;
    }
}

// Bulk mail: Print Labels in postcode order prints the home country's labels by postcode, then
// the labels abroad.
TEST_F(StockPrinting, postcode_order_chosen_in_the_dialog_is_the_order_on_the_sheet) {
    type_label({"Anna Home", "Weg 1", "80331 MUENCHEN", ""});
    type_label({"Bert Home", "Weg 2", "10115 BERLIN", ""});
    type_label({"Carl Abroad", "1 Main St", "CEDAR FALLS, IA 50613", "UNITED STATES"});
    HWND dialog = open_print_labels("Avery L7160");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(robot.set_dialog_text(dialog, IDC_STOCK_COUNTRY, "DE"));
    robot.click(robot.find_child(dialog, IDC_STOCK_POSTCODE_ORDER));
    std::string path = folder.at("post.pdf");
    print_to(dialog, "Print...", path);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(robot.message_box().found) << robot.message_box().text;

    const LabelStock* stock = find_stock("Avery L7160");
    ASSERT_TRUE(stock);
    std::vector<pdf_text::Page> pages = pdf_text::read(path);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<StockCell> cells = sheet_cells(*stock);
    std::vector<std::string> names;
    for (size_t k = 0; k < 3; ++k) {
        std::string inside;
        for (const pdf_text::Word& w : pages[0].words)
            if (w.x >= cells[k].x && w.x < cells[k].x + stock->label_width && w.y >= cells[k].y - 1 &&
                w.y < cells[k].y + stock->label_height && (w.text == "Anna" || w.text == "Bert" || w.text == "Carl"))
                inside += w.text;
        names.push_back(inside);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bert", "Anna", "Carl"}));
}

// The sheet is set in one size; the label too long for it is set smaller alone, and the user
// is told how many were once the job is done. A job that shrank none says nothing (above).
TEST_F(StockPrinting, the_labels_set_smaller_than_the_sheet_are_counted_when_the_job_is_done) {
    std::filesystem::create_directories(folder.at("quorvane"));
    folder.file("quorvane/settings", "text-size=16\n");
    type_label({"Al Li", "1 Oak"});
    type_label({"Bartholomew Featherstonehaugh-Smythe", "Rectory"});
    type_label({"Cy", "2 Elm"});
    HWND dialog = open_print_labels("Avery L7160");
    ASSERT_TRUE(dialog);
    std::string path = folder.at("smaller.pdf");
    print_to(dialog, "Print...", path);
    if (HasFatalFailure()) return;
    robot::Robot::MessageBoxView box = robot.message_box();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.text, "1 label was set smaller to fit.");
    ASSERT_TRUE(robot.press_message_box_button("OK"));
    EXPECT_EQ(pdf_text::read(path).size(), 1u);
}

}  // namespace
