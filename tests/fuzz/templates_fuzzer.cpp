// Template files of any bytes, read as the Print Labels dialog reads them: every product kept
// has finite, positive geometry of a sheet's order, every label of it starts on its sheet, and
// its sheet arithmetic (the cells, the first free cell, the paper asked for, each cell in a
// printer's units with the largest offsets) stays within the types that carry it.
#include <commdlg.h>
#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "gdi/printer/printer_device.h"
#include "stock/stock.h"
#include "stock/stock_print.h"

namespace {

const char* kFuzzer = "templates_fuzzer";
std::string folder;

const char kPapers[] = R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <Paper-size id="A4" _name="A4" pwg_size="iso_a4" width="210mm" height="297mm"/>
  <Paper-size id="US-Letter" _name="US Letter" pwg_size="na_letter" width="8.5in" height="11in"/>
  <Paper-size id="A6" _name="A6" pwg_size="iso_a6" width="105mm" height="148mm"/>
</Glabels-paper-sizes>
)";

void expect(bool condition, const std::string& what, const LabelStock& s) {
    fuzz::expect(kFuzzer, condition, s.name() + ": " + what);
}

bool finite_within(double value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

// A length in a printer's units, with the most the offsets can move it, holds in a RECT.
bool fits_device(double points) {
    double mm = 72 / 25.4;
    for (double offset : {-50 * mm, 50 * mm}) {
        double units = (points + offset) * gdi::printer_dpi / 72;
        if (!std::isfinite(units) || units < INT16_MIN || units > INT16_MAX) return false;
    }
    return true;
}

void check(const LabelStock& s) {
    expect(stock_problem(s).empty(), "kept, though " + stock_problem(s), s);
    expect(finite_within(s.page_width, kMinimumLabelSide, kLargestSheetSide), "its sheet's width", s);
    expect(finite_within(s.page_height, kMinimumLabelSide, kLargestSheetSide), "its sheet's height", s);
    expect(finite_within(s.label_width, kMinimumLabelSide, kLargestSheetSide), "its labels' width", s);
    expect(finite_within(s.label_height, kMinimumLabelSide, kLargestSheetSide), "its labels' height", s);
    std::vector<StockCell> cells = sheet_cells(s);
    expect((long long)cells.size() == s.labels_per_sheet(), "its cells are not its labels", s);
    expect(!cells.empty() && (long long)cells.size() <= kMostLabelsPerSheet, "its number of labels", s);
    for (const StockCell& c : cells) {
        expect(finite_within(c.x, 0, s.page_width) && c.x < s.page_width, "a label starts off the sheet", s);
        expect(finite_within(c.y, 0, s.page_height) && c.y < s.page_height, "a label starts off the sheet", s);
        expect(fits_device(c.x) && fits_device(c.y) && fits_device(c.x + s.label_width) &&
                   fits_device(c.y + s.label_height),
               "a cell beyond a printer context's coordinates", s);
    }
    StockJob job = {&s, {}, FALSE, nullptr, 0};
    for (int16_t row : {1, 2, 1000})
        for (int16_t column : {1, 3, 1000}) {
            job.settings.nStartRow = row, job.settings.nStartColumn = column;
            int16_t first = FirstCell(job);
            expect(first >= 0 && size_t(first) < cells.size(), "the first free cell is not on the sheet", s);
        }
    HGLOBAL paper = StockPaper(s);
    const DEVMODE* mode = static_cast<const DEVMODE*>(GlobalLock(paper));
    expect(mode && mode->dmFields == (DM_PAPERWIDTH | DM_PAPERLENGTH) && mode->dmPaperWidth > 0 &&
               mode->dmPaperLength > 0,
           "the paper asked for is not its sheet", s);
    GlobalUnlock(paper);
    GlobalFree(paper);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = fuzz::make_folder(kFuzzer);
    fuzz::write_file(kFuzzer, folder + "/paper-sizes.xml", kPapers, sizeof kPapers - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write_file(kFuzzer, folder + "/input-templates.xml", data, size);
    std::vector<std::string> messages;
    std::vector<LabelStock> all = read_template_folder(folder, messages);
    for (const LabelStock& s : all) check(s);
    return 0;
}
