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

class PrintFixture : public ProgramFixture {
protected:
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
