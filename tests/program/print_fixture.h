// Printing the selected label as a user does: store labels, select one by a double click in
// the list, choose File > Print..., answer the print dialog. The printer is the test printer
// unless a test says otherwise.
#pragma once

#include <string>
#include <vector>

#include "dialogs/dialogs.h"
#include "gdi/gdi_internal.h"
#include "labels/labels.h"
#include "program_fixture.h"
#include "../platform/gdi/printer_pdf_text.h"

class PrintFixture : public ProgramFixture {
protected:
    explicit PrintFixture(bool startNow = true) : ProgramFixture(640, 480, 0, startNow) {}

    static constexpr int kPrinterList = 1139;
    static constexpr int kPathBox = 1152;
    static constexpr int kCopiesBox = 1154;

    void store_and_select(const std::vector<std::string>& lines) {
        type_label(lines);
        double_click_item(lines[0]);
    }

    // Opens the print dialog from the menu; 0 when it did not come up.
    HWND open_print_dialog() {
        if (!choose("File", "Print...")) return HWND();
        return window_captioned("Print");
    }

    // Prints `copies` copies on whatever printer the dialog has chosen.
    void print(int copies) {
        HWND dialog = open_print_dialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(robot.set_dialog_text(dialog, kCopiesBox, std::to_string(copies)));
        ASSERT_TRUE(robot.press_dialog_button(dialog, "OK"));
    }

    std::vector<gdi::PrintJob> jobs() { return robot::print_jobs(robot); }
};

// Labels down each page in groups of four lines, six lines from group to group, and as many
// groups a page as fit whole in the page's lines.
inline void ExpectLabels(const std::vector<pdf_text::Page>& pages, const std::vector<std::string>& label, int copies, double pageHeight, double lineHeight,
                         double tolerance = 0.05) {
    int linesPerPage = int(pageHeight) / int(lineHeight);
    // A label takes four lines and starts the next page when they would not fit.
    int perPage = linesPerPage >= 4 ? (linesPerPage - 4) / 6 + 1 : 1;
    size_t expectedPages = size_t((copies + perPage - 1) / perPage);
    ASSERT_EQ(pages.size(), expectedPages);
    int printed = 0;
    const double points = 72.0 / 300;
    for (size_t p = 0; p < pages.size(); ++p) {
        std::vector<pdf_text::Line> lines = pages[p].lines();
        int labels = std::min(perPage, copies - printed);
        ASSERT_EQ(lines.size(), size_t(4 * labels)) << "page " << p + 1;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, label[i % 4]) << "page " << p + 1 << " line " << i;
            double top = lines[0].y + ((i / 4) * 6 + i % 4) * lineHeight * points;
            EXPECT_NEAR(lines[i].y, top, tolerance) << "page " << p + 1 << " line " << i;
        }
        printed += labels;
    }
    EXPECT_EQ(printed, copies);
}
