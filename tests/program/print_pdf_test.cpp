// Printing to "PDF file" end to end: the PDF's text, read back with pdftotext, is the labels
// at their places, page by page.
#include "print_fixture.h"

#include <filesystem>
#include <fstream>

#include "../platform/gdi/printer_pdf_text.h"
#include "gdi/printer/cairo_library.h"
#include "test_hooks/scheduled_failures.h"

namespace {

const std::vector<std::string> kLabel = {"Marie Curie", "36 Quai de Bethune", "Paris", "75004 France"};

class PrintToPdf : public PrintFixture {
protected:
    // No print server: "PDF file" is the only printer.
    PrintToPdf() { setenv("CUPS_SERVER", (folder + "/no-cups.sock").c_str(), 1); }
    ~PrintToPdf() override { std::filesystem::remove_all(folder); }
    std::string folder = pdf_text::temporary_folder();
};

TEST_F(PrintToPdf, eleven_copies_give_44_lines_in_groups_of_four_six_lines_apart) {
    robot::record_print_jobs(robot);
    store_and_select(kLabel);
    HWND dialog = open_print_dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(robot.run([dialog] { return int(SendMessage(GetDlgItem(dialog, 1139), LB_GETCOUNT, 0, 0)); }), 1);
    std::string path = folder + "/labels.pdf";
    ASSERT_TRUE(robot.set_dialog_text(dialog, kPathBox, path));
    ASSERT_TRUE(robot.set_dialog_text(dialog, kCopiesBox, "11"));
    ASSERT_TRUE(robot.press_dialog_button(dialog, "OK"));
    EXPECT_FALSE(robot.message_box().found);

    std::vector<gdi::PrintJob> all = jobs();
    ASSERT_EQ(all.size(), 1u);
    ASSERT_TRUE(all[0].delivered) << all[0].error;
    std::vector<pdf_text::Page> pages = pdf_text::read(path);
    ASSERT_FALSE(pages.empty());
    int lineHeight = all[0].pages.size() ? all[0].pages[0].texts.at(1).y - all[0].pages[0].texts.at(0).y : 0;
    ASSERT_GT(lineHeight, 40);
    int total = 0;
    for (const auto& page : pages) total += int(page.lines().size());
    EXPECT_EQ(total, 44);
    ExpectLabels(pages, kLabel, 11, all[0].target.printable_height(), lineHeight);
    // "PDF file" prints as a laser printer would, 6.35 mm (18 points) in from every edge; the
    // labels start the printer font's average width into that.
    EXPECT_NEAR(pages[0].lines().at(0).x, 18 + all[0].pages[0].texts[0].x * 72.0 / 300, 1.0);
    EXPECT_GE(pages[0].lines().at(0).y, 17.5);  // the top of the font's box
    for (const pdf_text::Page& page : pages)
        for (const pdf_text::Word& w : page.words) EXPECT_LE(w.y + 12, page.height - 18) << w.text;
    // The bytes of the file are the job's PDF.
    EXPECT_EQ(std::filesystem::file_size(path), all[0].pdf.size());
}

// "PDF file" asks before it replaces a file (a label file too), and names a file without an
// extension ".pdf".
TEST_F(PrintToPdf, an_existing_file_is_replaced_only_after_a_question_and_pdf_is_added) {
    robot::record_print_jobs(robot);
    store_and_select(kLabel);
    std::string labels = folder + "/work.LBL";
    std::ofstream(labels, std::ios::binary) << std::string(152 * 3, 'L');
    HWND dialog = open_print_dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(robot.set_dialog_text(dialog, kPathBox, labels));
    ASSERT_TRUE(robot.press_dialog_button(dialog, "OK"));
    auto box = robot.message_box();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.text, "work.LBL already exists. Replace it?");
    EXPECT_EQ(box.style, UINT(MB_YESNO | MB_ICONEXCLAMATION));
    ASSERT_TRUE(robot.press_message_box_button("&No"));
    ASSERT_TRUE(window_captioned("Print"));
    EXPECT_EQ(std::filesystem::file_size(labels), 152u * 3);
    EXPECT_TRUE(jobs().empty());

    ASSERT_TRUE(robot.set_dialog_text(dialog, kPathBox, folder + "/sheet"));
    ASSERT_TRUE(robot.press_dialog_button(dialog, "OK"));
    EXPECT_FALSE(robot.message_box().found);
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(folder + "/sheet.pdf"), jobs()[0].pdf.size());
    EXPECT_FALSE(std::filesystem::exists(folder + "/sheet"));
}

TEST_F(PrintToPdf, a_folder_for_a_file_is_refused_by_the_dialog) {
    store_and_select(kLabel);
    std::string path = folder + "/labels.pdf";
    std::filesystem::create_directory(path);
    HWND dialog = open_print_dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(robot.set_dialog_text(dialog, kPathBox, path));
    ASSERT_TRUE(robot.press_dialog_button(dialog, "OK"));
    ASSERT_TRUE(robot.message_box().found);
    ASSERT_TRUE(robot.press_message_box_button("OK"));
    ASSERT_TRUE(robot.exists(dialog));
    ASSERT_TRUE(robot.press_dialog_button(dialog, "Cancel"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(PrintToPdf, a_file_that_cannot_be_written_is_told_to_the_user_with_the_reason) {
    store_and_select(kLabel);
    std::string target = folder + "/out";
    std::filesystem::create_directory(target);
    // The folder goes away while the job prints.
    robot.run([target] {
        gdi::set_page_end_observer([target](int) { std::filesystem::remove_all(target); });
        return 0;
    });
    HWND dialog = open_print_dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(robot.set_dialog_text(dialog, kPathBox, target + "/labels.pdf"));
    ASSERT_TRUE(robot.press_dialog_button(dialog, "OK"));
    auto box = robot.message_box();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.text.rfind("Unable to print\n", 0), 0u) << box.text;
    EXPECT_NE(box.text.find("The folder does not exist."), std::string::npos) << box.text;
    EXPECT_EQ(box.style & 0xF0, UINT(MB_ICONSTOP));
    ASSERT_TRUE(robot.press_message_box_button("OK"));
    EXPECT_TRUE(robot.enabled(main_window()));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(PrintToPdf, a_missing_pdf_library_is_told_to_the_user_and_writes_no_file) {
    store_and_select(kLabel);
    std::string path = folder + "/labels.pdf";
    HWND dialog = open_print_dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(robot.set_dialog_text(dialog, kPathBox, path));
    ASSERT_TRUE(robot.set_dialog_text(dialog, kCopiesBox, "3"));
    // The next library loaded, when printing first needs it, is the one that writes PDF.
    robot.run([] { kernel::faults::fail(kernel::faults::Operation::LoadLibrary); return 0; });
    ASSERT_TRUE(robot.press_dialog_button(dialog, "OK"));
    auto box = robot.message_box();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.text, std::string("Unable to print\n") + gdi::cairo_missing_reason);
    EXPECT_EQ(box.style & 0xF0, UINT(MB_ICONSTOP));
    ASSERT_TRUE(robot.press_message_box_button("OK"));
    EXPECT_FALSE(robot.message_box().found);
    EXPECT_TRUE(robot.enabled(main_window()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
