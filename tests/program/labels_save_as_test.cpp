// Save As: a name is asked for also with a file open, the file chosen becomes the current one
// once the table is in it, and a failed Save As keeps the current file.
#include <filesystem>

#include "label_fixture.h"

namespace {

using kernel::faults::Operation;
using SaveAs = LabelFixture;

// Storing a label after the open gives the test two things to tell apart: the table in memory now
// holds three records, while old.lbl on the disk still holds two.
TEST_F(SaveAs, with_a_file_open_it_asks_for_a_name_and_the_new_file_becomes_the_current_one) {
    write_file("old.lbl", numbered(2));
    open_file("old.lbl");
    type_label({"Added"});
    choose_menu("File", "Save As...");
    HWND dialog = wait_window("Save As");
    ASSERT_TRUE(dialog);
    // The dialog opens with the current file's full path already in control 1152.
    EXPECT_EQ(robot.dialog_text(dialog, 1152), path("old.lbl"));
    answer_dialog("Save As", path("new.lbl"));

    std::string table = numbered(2) + record({"Added"});
    EXPECT_EQ(file_bytes("new.lbl"), table);
    // The added record went only to the new file; the one it was opened from keeps its two.
    EXPECT_EQ(file_bytes("old.lbl"), numbered(2));
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("new.lbl")));
    EXPECT_EQ(robot.run([] { return bUnsaved; }), 0);
    // Save and Erase now write the new file.
    type_label({"Later"});
    click_tool(BTN_SAVE);
    EXPECT_FALSE(window_up("Save As"));
    EXPECT_EQ(file_bytes("new.lbl"), table + record({"Later"}));
    EXPECT_EQ(file_bytes("old.lbl"), numbered(2));
}

TEST_F(SaveAs, a_table_whose_folder_is_gone_can_still_be_saved_elsewhere) {
    std::filesystem::create_directory(path("gone"));
    write_file("gone/labels.lbl", numbered(3));
    open_file("gone/labels.lbl");
    type_label({"Precious"});
    // The folder goes only after the file was opened and changed, so the table in memory is the
    // last copy and Save has nowhere to write it.
    std::filesystem::remove_all(path("gone"));
    click_tool(BTN_SAVE);
    robot::Robot::MessageBoxView told = robot.message_box();
    ASSERT_TRUE(told.found);
    // A search limited to position 0 is a starts-with test: whatever follows the path in the
    // message is left open.
    EXPECT_EQ(told.text.rfind("Cannot write " + path("gone/labels.lbl"), 0), 0u) << told.text;
    ASSERT_TRUE(robot.press_message_box_button("OK"));

    choose_menu("File", "Save As...");
    answer_dialog("Save As", path("kept.lbl"));
    EXPECT_EQ(file_bytes("kept.lbl"), numbered(3) + record({"Precious"}));
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("kept.lbl")));
}

TEST_F(SaveAs, a_cancelled_or_failed_save_as_keeps_the_current_file) {
    write_file("old.lbl", numbered(2));
    open_file("old.lbl");
    type_label({"Added"});
    choose_menu("File", "Save As...");
    ASSERT_TRUE(wait_window("Save As"));
    robot.press(VK_ESCAPE);
    EXPECT_FALSE(window_up("Save As"));

    choose_menu("File", "Save As...");
    // The fault is set once the dialog is up and before the name is given, so it meets the write
    // of this Save As.
    robot.run([] { kernel::faults::fail(Operation::Write); return 0; });
    answer_dialog("Save As", path("new.lbl"));
    robot::Robot::MessageBoxView told = robot.message_box();
    ASSERT_TRUE(told.found);
    EXPECT_EQ(told.text.rfind("Cannot write " + path("new.lbl"), 0), 0u) << told.text;
    ASSERT_TRUE(robot.press_message_box_button("OK"));

    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("old.lbl")));
    EXPECT_EQ(robot.run([] { return bUnsaved; }), 1);
    // Save asks for no name and writes old.lbl, which shows that both the current file and the
    // unsaved record outlived the failure.
    click_tool(BTN_SAVE);
    EXPECT_EQ(file_bytes("old.lbl"), numbered(2) + record({"Added"}));
    // The failed write leaves no new.lbl behind, not even an empty or partial one.
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"old.lbl"});
}

}  // namespace
