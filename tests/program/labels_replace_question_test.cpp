// The Save dialog asks before it replaces a file, and gives a typed name without an extension
// the label file's.
#include "label_fixture.h"

namespace {

using ReplaceQuestion = LabelFixture;

// Goes through both answers in turn. A file of 430 records is replaced by a table of one, so bytes
// left over from the old file would show in the last comparison.
TEST_F(ReplaceQuestion, the_save_dialog_asks_before_replacing_and_no_leaves_the_file_as_it_was) {
    write_file("full.LBL", numbered(430));
    type_label({"Only one"});
    click_tool(BTN_SAVE);
    answer_dialog("Save As", path("full.LBL"));
    expect_box("Save As", "full.LBL already exists. Replace it?", MB_YESNO | MB_ICONEXCLAMATION, "&No");
    HWND dialog = wait_window("Save As");
    ASSERT_TRUE(dialog) << "No goes back to the dialog";
    // After No the name box has the focus, ready for another name.
    EXPECT_EQ(robot.focus(), name_box(dialog));
    EXPECT_EQ(file_bytes("full.LBL"), numbered(430));
    press_button(dialog, "Cancel");
    EXPECT_EQ(file_bytes("full.LBL"), numbered(430));
    EXPECT_EQ(robot.text(main_window()), "Quorvane");

    // The cancelled save made no file current, so Save opens the dialog again, and the question is
    // asked anew.
    click_tool(BTN_SAVE);
    answer_dialog("Save As", path("full.LBL"));
    expect_box("Save As", "full.LBL already exists. Replace it?", MB_YESNO | MB_ICONEXCLAMATION, "&Yes");
    EXPECT_FALSE(window_up("Save As"));
    EXPECT_EQ(file_bytes("full.LBL"), record({"Only one"}));
}

TEST_F(ReplaceQuestion, a_name_typed_without_an_extension_is_saved_as_a_label_file) {
    struct Case {
        const char* typed;
        const char* saved;
    };
    // Only a name without a dot gets the extension. The final dot of "v2." counts as an empty
    // extension, and the name is saved as typed.
    for (const Case& c : {Case{"labels", "labels.LBL"}, Case{"notes.txt", "notes.txt"}, Case{"v2.", "v2."}}) {
        SCOPED_TRACE(c.typed);
        // New makes the next Save ask for a name; without it the second round would write to the
        // first round's file.
        click_tool(BTN_NEW);
        click_tool(BTN_SAVE);
        answer_dialog("Save As", path(c.typed));
        EXPECT_FALSE(box_up());
        EXPECT_TRUE(std::filesystem::exists(path(c.saved)));
        EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path(c.saved)));
    }
    // The Open dialog lists it under its filter, and finds it by the name typed before.
    click_tool(BTN_OPEN);
    HWND dialog = wait_window("Open");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(robot.set_dialog_text(dialog, 1152, folder));
    robot.press(VK_RETURN);  // into the folder
    HWND files = robot.find_child(dialog, 1120);
    std::string listed = robot.run([files] {
        char text[256] = "";
        // Just one of the three saved files fits the filter. Any other count, or a failed
        // LB_GETTEXT, gives an empty string, which fails the comparison below.
        return SendMessage(files, LB_GETCOUNT, 0, 0) == 1 && SendMessage(files, LB_GETTEXT, 0, PTR_LPARAM(text)) > 0
                   ? std::string(text) : std::string();
    });
    EXPECT_EQ(listed, "labels.LBL");
    // Open completes the name as Save did: "labels" finds labels.LBL.
    ASSERT_TRUE(robot.set_dialog_text(dialog, 1152, path("labels")));
    robot.press(VK_RETURN);
    EXPECT_FALSE(window_up("Open"));
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("labels.LBL")));
}

}  // namespace
