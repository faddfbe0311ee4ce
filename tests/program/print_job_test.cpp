// A print job as the user lives it: the cancel dialog, cancelling, the print dialog's answers,
// and the messages when a job cannot start.
#include "print_fixture.h"

namespace {

using PrintJobs = PrintFixture;

// One entry for each of the form's four fields, so form() can be compared with it directly. The
// first entry is also the list item that store_and_select double-clicks.
const std::vector<std::string> kLabel = {"Alan Turing", "Bletchley Park", "Milton Keynes", "MK3 6EB"};

TEST_F(PrintJobs, cancel_during_a_long_job_stops_the_output_beeps_and_enables_the_main_window) {
    store_and_select(kLabel);
    robot::use_test_printer(robot, 660, 10, 0, 7);  // eleven labels a page
    // The user presses Cancel while the first page is being output.
    robot::click_while_printing(robot, 1, "Quorvane 3.1A for Windows", 106);
    // Taken after the label is typed, so that only beeps from the print job count.
    int beeps = robot.beeps();
    print(30);

    // A cancelled job still leaves a record, unlike one that never started.
    std::vector<gdi::PrintJob> all = jobs();
    ASSERT_EQ(all.size(), 1u);
    const gdi::PrintJob& job = all[0];
    EXPECT_TRUE(job.cancelled);
    EXPECT_FALSE(job.delivered);
    EXPECT_TRUE(job.pages.empty());
    // The loop ran through all copies: two page ends inside it and the last, all failed.
    EXPECT_EQ(job.newframe_results, (std::vector<int>{SP_APPABORT, SP_APPABORT, SP_APPABORT}));
    EXPECT_EQ(robot.beeps(), beeps + 1);
    EXPECT_TRUE(robot.enabled(main_window()));
    EXPECT_FALSE(window_captioned("Quorvane 3.1A for Windows"));
    EXPECT_EQ(robot.run([] { return PrintCancelled; }), 1);  // kept until the next job starts
}

// The cancel dialog is gone once the job ends, so its state is captured inside the page end
// observer and checked after print() returns.
TEST_F(PrintJobs, the_cancel_dialog_shows_the_file_name_while_the_job_prints) {
    store_and_select(kLabel);
    robot::use_test_printer(robot, 660, 10, 0, 7);
    std::string shown;
    // Starts as true, and shown as empty, so that the checks fail if the observer is never called.
    bool mainEnabled = true;
    robot.run([&] {
        gdi::set_page_end_observer([&](int) {
            HWND dialog = AbortDialog;
            char text[256] = "";
            GetDlgItemText(dialog, 102, text, sizeof text);
            shown = text;
            mainEnabled = IsWindowEnabled(hwndMain);
        });
        // Sets the program's file name directly, with no file opened. It must be in place before
        // the job starts.
        lstrcpy(szFileName, "C:\\LABELS\\FRIENDS.LBL");
        return 0;
    });
    print(1);
    EXPECT_EQ(shown, "C:\\LABELS\\FRIENDS.LBL");
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(robot.enabled(main_window()));
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_TRUE(jobs()[0].delivered);
}

TEST_F(PrintJobs, a_cancelled_print_dialog_leaves_everything_as_it_was) {
    store_and_select(kLabel);
    robot::use_test_printer(robot, 660, 10, 0, 7);
    int beeps = robot.beeps();
    HWND dialog = open_print_dialog();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(robot.enabled(main_window()));  // the print dialog is modal
    ASSERT_TRUE(robot.press_dialog_button(dialog, "Cancel"));
    EXPECT_FALSE(robot.exists(dialog));
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(robot.beeps(), beeps);
    EXPECT_FALSE(robot.message_box().found);
    EXPECT_TRUE(robot.enabled(main_window()));
    EXPECT_EQ(form(), kLabel);
}

TEST_F(PrintJobs, startdoc_answering_zero_is_no_failure) {
    store_and_select(kLabel);
    // The -1 leaves the copy count to the dialog; the last argument is StartDoc's answer.
    robot::use_test_printer(robot, 660, 10, 0, 7, -1, 0);
    print(2);
    ASSERT_EQ(jobs().size(), 1u);
    // Two copies of four lines each, all on the first page.
    EXPECT_EQ(jobs()[0].pages.at(0).texts.size(), 8u);
    EXPECT_FALSE(robot.message_box().found);
}

TEST_F(PrintJobs, a_job_that_cannot_start_says_so_and_never_disables_the_main_window) {
    store_and_select(kLabel);
    robot::use_test_printer(robot, 660, 10, 0, 7, -1, SP_ERROR);
    // Baseline for the leak check at the end, which compares counts and does not expect zero.
    int contexts = robot.run([] { return gdi::live_objects().dcs; });
    // Set by a page end, not by reading the window's state: it stays false when printing never
    // gets as far as ending a page.
    bool disabled = false;
    robot.run([&] {
        gdi::set_page_end_observer([&](int) { disabled = true; });
        return 0;
    });
    print(1);
    auto box = robot.message_box();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.text, "Unable to start print job");
    EXPECT_EQ(box.caption, "Quorvane");
    // The mask keeps only the icon bits of the style, so the button bits do not matter.
    EXPECT_EQ(box.style & 0xF0, UINT(MB_ICONSTOP));
    EXPECT_EQ(robot.run([&] { return GetWindow(box.hwnd, GW_OWNER); }), main_window());
    // The box disables its owner while it is up, so it must be closed before the main window is
    // checked.
    EXPECT_TRUE(robot.press_message_box_button("OK"));
    EXPECT_TRUE(robot.enabled(main_window()));
    EXPECT_FALSE(disabled);
    EXPECT_TRUE(jobs().empty());
    // The printer context went with the job.
    EXPECT_EQ(robot.run([] { return gdi::live_objects().dcs; }), contexts);
}

TEST_F(PrintJobs, the_print_dialog_refuses_a_copy_count_outside_1_to_9999) {
    store_and_select(kLabel);
    robot::use_test_printer(robot, 660, 10, 0, 7);
    HWND dialog = open_print_dialog();
    ASSERT_TRUE(dialog);
    // The nearest values outside the range, then text that is no number, an empty box and a
    // negative number. Each refusal must leave the same dialog open, since the next round types
    // into it.
    for (const char* typed : {"0", "10000", "abc", "", "-3"}) {
        ASSERT_TRUE(robot.set_dialog_text(dialog, kCopiesBox, typed));
        ASSERT_TRUE(robot.press_dialog_button(dialog, "OK"));
        auto box = robot.message_box();
        ASSERT_TRUE(box.found) << typed;
        EXPECT_NE(box.text.find("1 to 9999"), std::string::npos) << box.text;
        ASSERT_TRUE(robot.press_message_box_button("OK"));
        EXPECT_TRUE(robot.exists(dialog)) << typed;
    }
    ASSERT_TRUE(robot.set_dialog_text(dialog, kCopiesBox, "9999"));
    ASSERT_TRUE(robot.press_dialog_button(dialog, "OK"));
    EXPECT_FALSE(robot.exists(dialog));
    ASSERT_EQ(jobs().size(), 1u);
    // 9999 is 909 times 11, so the division leaves no remainder and no partly filled page follows.
    EXPECT_EQ(jobs()[0].pages.size(), 9999u / 11);  // eleven a page, the last one full
}

}  // namespace
