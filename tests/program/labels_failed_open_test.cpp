// A failed Open changes nothing: the table, the selection, the form, the current file and the
// title stay, and the next Save writes the file that was open before, and no other.
#include "label_fixture.h"

namespace {

using kernel::faults::Operation;

struct FailedOpen {
    const char* name;
    Operation fault;  // the program's own open of the chosen file, or its read
    bool diskError;   // the disk's reason said under "Cannot read <path>"
    bool fileOpen;    // a label file was open before, with a label selected
};

void PrintTo(const FailedOpen& c, std::ostream* out) { *out << c.name; }

class FailedOpenKeepsAll : public LabelFixture, public ::testing::WithParamInterface<FailedOpen> {};

TEST_P(FailedOpenKeepsAll, the_old_table_file_and_selection_stay_and_save_writes_the_old_file) {
    FailedOpen c = GetParam();
    write_file("other.lbl", numbered(5, "Other "));
    std::string before = "Quorvane";
    if (c.fileOpen) {
        write_file("old.lbl", numbered(3));
        open_file("old.lbl");
        double_click_exact("Label 001");
        before = "Quorvane - " + upper(path("old.lbl"));
    } else {
        type_label({"Typed"});
        robot.click(field(0));
        robot.type("half");
    }
    std::vector<std::string> formBefore = form();
    std::string tableBefore = table_bytes();
    int16_t selectedBefore = selected(), currentBefore = current();
    std::vector<std::string> entriesBefore = folder_entries();

    click_tool(BTN_OPEN);
    answer_unsaved_question("No");
    // The dialog has seen the file; the program's own open or read of it then fails.
    robot.run([&] { kernel::faults::fail(c.fault); return 0; });
    answer_dialog("Open", path("other.lbl"));
    expect_box("Quorvane", "Cannot read " + path("other.lbl") + (c.diskError ? "\nThe disk reported an error." : ""),
               MB_ICONEXCLAMATION);

    EXPECT_EQ(table_bytes(), tableBefore);
    EXPECT_EQ(selected(), selectedBefore);
    EXPECT_EQ(current(), currentBefore);
    EXPECT_EQ(form(), formBefore);
    EXPECT_EQ(robot.run([] { return bFileOpen; }), c.fileOpen ? 1 : 0);
    EXPECT_EQ(robot.text(main_window()), before);

    click_tool(BTN_SAVE);
    if (c.fileOpen) {
        EXPECT_FALSE(window_up("Save As"));
        EXPECT_EQ(file_bytes("old.lbl"), tableBefore);
    } else {
        // A table from no file still asks for a name; the path that failed is not taken.
        HWND dialog = wait_window("Save As");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(robot.dialog_text(dialog, 1152), "");
        robot.press(VK_ESCAPE);
    }
    EXPECT_EQ(file_bytes("other.lbl"), numbered(5, "Other "));
    EXPECT_EQ(folder_entries(), entriesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedOpenKeepsAll,
    ::testing::Values(FailedOpen{"not_opened_with_a_file_and_a_selection", Operation::Open, true, true},
                      FailedOpen{"unreadable_with_a_file_and_a_selection", Operation::Read, false, true},
                      FailedOpen{"not_opened_with_a_new_table", Operation::Open, true, false},
                      FailedOpen{"unreadable_with_a_new_table", Operation::Read, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The record that stays selected is still the one shown: the next store replaces it, visibly.
TEST_F(LabelFixture, a_store_after_a_failed_open_replaces_the_record_the_form_shows) {
    write_file("old.lbl", numbered(3));
    write_file("other.lbl", numbered(2, "Other "));
    open_file("old.lbl");
    double_click_exact("Label 002");
    click_tool(BTN_OPEN);
    robot.run([] { kernel::faults::fail(Operation::Open); return 0; });
    answer_dialog("Open", path("other.lbl"));
    expect_box("Quorvane", "Cannot read " + path("other.lbl") + "\nThe disk reported an error.", MB_ICONEXCLAMATION);
    ASSERT_EQ(form()[0], "Label 002");
    robot.click(field(1));
    robot.press(VK_END);
    robot.type(" b");
    robot.press(VK_RETURN);
    EXPECT_EQ(table_bytes(), numbered(2) + record({"Label 002", "Street 2 b"}));
}

}  // namespace
