// A save in place that was killed midway (a hard-linked file, written over) leaves the file's
// whole old contents in a backup beside it: the next open of the file offers to put them back,
// and the next save that goes through removes what the killed one left.
#include <filesystem>

#include "label_fixture.h"

namespace {

class CutShortSave : public LabelFixture {
protected:
    CutShortSave() {
        // Three records written over by two and killed before the file was cut: the two new
        // ones and the old third.
        write_file("f.lbl", numbered(2, "New ") + numbered(3, "Old ").substr(2 * 152));
        write_file("f.lbl.abcdefghijkl.bak", numbered(3, "Old "));
        write_file(".f.lbl.mnopqrstuvwx.tmp", numbered(2, "New "));
    }
    std::string question() {
        return "A save of " + path("f.lbl") + " was cut short, and the file may be incomplete.\n"
               "Its contents from before that save are kept in " + path("f.lbl.abcdefghijkl.bak") +
               ".\n\nPut them back?";
    }
};

TEST_F(CutShortSave, yes_puts_the_old_contents_back_and_opens_them) {
    click_tool(BTN_OPEN);
    answer_dialog("Open", path("f.lbl"));
    expect_box("Quorvane", question(), MB_ICONEXCLAMATION | MB_YESNOCANCEL, "Yes");
    EXPECT_EQ(table_bytes(), numbered(3, "Old "));
    EXPECT_EQ(file_bytes("f.lbl"), numbered(3, "Old "));
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"f.lbl"});
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("f.lbl")));
}

TEST_F(CutShortSave, no_opens_the_file_as_it_is_and_the_next_save_removes_the_leftovers) {
    click_tool(BTN_OPEN);
    answer_dialog("Open", path("f.lbl"));
    expect_box("Quorvane", question(), MB_ICONEXCLAMATION | MB_YESNOCANCEL, "No");
    EXPECT_EQ(records(), 3);
    EXPECT_EQ(folder_entries().size(), 3u);
    type_label({"Added"});
    click_tool(BTN_SAVE);
    EXPECT_FALSE(box_up());
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"f.lbl"});
}

TEST_F(CutShortSave, cancel_opens_nothing) {
    click_tool(BTN_OPEN);
    answer_dialog("Open", path("f.lbl"));
    expect_box("Quorvane", question(), MB_ICONEXCLAMATION | MB_YESNOCANCEL, "Cancel");
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(robot.text(main_window()), "Quorvane");
    EXPECT_EQ(folder_entries().size(), 3u);
}

}  // namespace
