// The sheet in a printer's units: sizes no context can address are refused whole rather than
// wrapped into wrong places, the paper asked for never wraps, and the copies of a job are the
// whole set of labels that many times, however many labels that comes to.
#include <gtest/gtest.h>

#include <commdlg.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../platform/gdi/printer_pdf_text.h"
#include "../temp_folder.h"
#include "labels/labels.h"
#include "stock/stock.h"
#include "stock/stock_print.h"

namespace {

constexpr double mm = 72 / 25.4;

LabelStock sheet(double pageMillimetres, int across, double stepMillimetres) {
    LabelStock s;
    s.brand = "Test", s.part = "Sheet";
    s.page_width = s.page_height = pageMillimetres * mm;
    s.label_width = s.label_height = 20 * mm;
    s.layouts = {StockLayout{across, 1, 0, 0, stepMillimetres * mm, 0}};
    return s;
}

struct PdfJob {
    TempFolder folder;
    HDC hdc = HDC();
    explicit PdfJob(const LabelStock& stock) {
        unsetenv("DISPLAY");
        HGLOBAL paper = StockPaper(stock);
        hdc = CreateDC("PDF", "PDF file", folder.at("out.pdf").c_str(), GlobalLock(paper));
        GlobalUnlock(paper);
        GlobalFree(paper);
        Escape(hdc, STARTDOC, 4, "test", nullptr);
    }
    ~PdfJob() { DeleteDC(hdc); }
};

TEST(StockSheetArithmetic, a_sheet_beyond_what_a_printer_context_addresses_is_refused_before_a_label_is_drawn) {
    LabelStock wide = sheet(1000, 2, 2900);  // the second label 2.9 m across: past 32767 units at 300 dpi
    PdfJob job(wide);
    ASSERT_TRUE(job.hdc);
    LabelRecord label = {};
    std::strcpy(label.Line[0], "Ada Lovelace");
    const LabelRecord* labels[] = {&label, &label};
    StockJob print = {&wide, {}, FALSE, labels, 2};
    print.settings.nStartRow = print.settings.nStartColumn = 1;
    std::strcpy(print.settings.szFace, DEFAULT_LABEL_FACE);
    EXPECT_EQ(DrawStockPages(job.hdc, print), SP_ERROR);
    EXPECT_FALSE(stock_problem(wide).empty()) << "and no template makes such a product";
}

TEST(StockSheetArithmetic, the_paper_asked_for_is_the_sheet_or_none_never_a_wrapped_size) {
    struct Case {
        double millimetres;
        bool asked;
    } cases[] = {{210, true}, {1000, true}, {3276, true}, {3277, false}, {5000, false}, {0, false}};
    for (const Case& c : cases) {
        HGLOBAL block = StockPaper(sheet(c.millimetres, 1, 0));
        const DEVMODE* mode = static_cast<const DEVMODE*>(GlobalLock(block));
        ASSERT_TRUE(mode);
        EXPECT_EQ(mode->dmFields != 0, c.asked) << c.millimetres;
        if (c.asked) {
            EXPECT_EQ(mode->dmPaperWidth, int16_t(c.millimetres * 10 + 0.5)) << c.millimetres;
        }
        GlobalUnlock(block);
        GlobalFree(block);
    }
}

// The copies of the print dialog multiply the labels: a set of 430 labels 77 times once came to
// more than a 16-bit count holds and printed nothing at all.
TEST(StockSheetArithmetic, copies_print_the_whole_set_that_many_times) {
    LabelStock stock = builtin_stock()[0];  // Avery L7160, 21 a sheet
    PdfJob job(stock);
    ASSERT_TRUE(job.hdc);
    std::vector<LabelRecord> records(2);
    std::strcpy(records[0].Line[0], "Ada");
    std::strcpy(records[1].Line[0], "Charles");
    const LabelRecord* labels[] = {&records[0], &records[1]};
    StockJob print = {&stock, {}, FALSE, labels, 2};
    print.settings.nStartRow = print.settings.nStartColumn = 1;
    std::strcpy(print.settings.szFace, DEFAULT_LABEL_FACE);
    print.nCopies = 11;
    ASSERT_GT(DrawStockPages(job.hdc, print), 0);
    ASSERT_GT(Escape(job.hdc, ENDDOC, 0, nullptr, nullptr), 0);
    std::vector<pdf_text::Page> pages = pdf_text::read(job.folder.at("out.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].words.size(), 21u);
    EXPECT_EQ(pages[1].words.size(), 1u);
    EXPECT_EQ(pages[1].words[0].text, "Charles");  // the 22nd of Ada, Charles, Ada, ...
}

}  // namespace
