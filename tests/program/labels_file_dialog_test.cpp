// The file dialogs that Open and Save show: what they list, and what they accept.
#include "label_fixture.h"

namespace {

// Fixture for a folder with label files and text files whose extensions differ in case, and a
// subfolder with a label file of its own. The label files hold 1, 2 and 3 records, so a record
// count tells which of them was opened.
class FileDialog : public LabelFixture {
protected:
    // The base SetUp comes last, so that the folder is complete before it runs.
    void SetUp() override {
        write_file("a.lbl", numbered(1));
        write_file("B.LBL", numbered(2));
        write_file("c.txt", "text");
        write_file("D.TXT", "text");
        std::filesystem::create_directory(path("sub"));
        std::ofstream(path("sub/inner.lbl"), std::ios::binary) << numbered(3);
        LabelFixture::SetUp();
    }

    // Reads a list box's entries in the order it shows them. LB_GETTEXT takes no buffer size, so
    // an entry must fit in 255 characters and its NUL. A failed LB_GETCOUNT gives -1, which skips
    // the loop and returns an empty list.
    std::vector<std::string> items(HWND list) {
        return robot.run([list] {
            std::vector<std::string> texts;
            int n = int(SendMessage(list, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                char text[256] = "";
                SendMessage(list, LB_GETTEXT, WPARAM(i), PTR_LPARAM(text));
                texts.push_back(text);
            }
            return texts;
        });
    }
    // Opens the Open dialog and moves it to the test's folder.
    HWND open_in_folder() {
        // A folder given as the answer is entered and the dialog stays up, which is why the same
        // window title is waited for again.
        click_tool(BTN_OPEN);
        answer_dialog("Open", folder);
        return wait_window("Open");
    }
    // The folder line shows the whole path, or its last folders after "..." when the path is
    // too wide for it (a temporary folder's random letters can make it so).
    static bool shows_folder(const std::string& shown, const std::string& path) {
        // Taking the text from index 3 keeps the slash: ".../b/c" must match the path's end as
        // "/b/c", so a cut inside a folder's name does not pass.
        return shown == path || (shown.starts_with(".../") && path.ends_with(shown.substr(3)));
    }
    // The item's rectangle is in the list's client coordinates, while the robot clicks at a screen
    // point, so its centre is converted first. The index counts from 0, and the item must be
    // scrolled into view, as nothing here scrolls the list.
    void double_click_list_item(HWND list, int index) {
        RECT r = robot.run([list, index] {
            RECT item{};
            SendMessage(list, LB_GETITEMRECT, WPARAM(index), PTR_LPARAM(&item));
            return item;
        });
        POINT p = robot.client_to_screen(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        robot.double_click(p.x, p.y);
    }
};

TEST_F(FileDialog, it_lists_the_files_of_the_type_without_regard_to_case_and_the_folders) {
    HWND dialog = open_in_folder();
    ASSERT_TRUE(dialog);
    // Child 1120 lists the files, 1121 the folders and 1136 the file types; 1088 shows the current
    // folder.
    EXPECT_EQ(items(robot.find_child(dialog, 1120)), std::vector<std::string>({"a.lbl", "B.LBL"}));
    EXPECT_EQ(items(robot.find_child(dialog, 1121)), std::vector<std::string>({"..", "sub"}));
    EXPECT_EQ(items(robot.find_child(dialog, 1136)),
              std::vector<std::string>({"LBL Files (*.LBL)", "Text Files (*.TXT)", "All Files (*.*)"}));
    EXPECT_PRED2(shows_folder, robot.text(robot.find_child(dialog, 1088)), folder);
    EXPECT_EQ(robot.text(name_box(dialog)), "");  // a folder typed in is entered, not chosen

    HWND types = robot.find_child(dialog, 1136);
    // LB_SETCURSEL sends no notification to the parent, so the dialog would not refill its file
    // list. The LBN_SELCHANGE that a user's click causes is therefore sent by hand below, with the
    // list's handle in the low word and the code in the high word.
    robot.run([types] { SendMessage(types, LB_SETCURSEL, 1, 0); return 0; });
    robot.run([dialog, types] {
        SendMessage(dialog, WM_COMMAND, 1136, MAKELONG(WORD(types), LBN_SELCHANGE));
        return 0;
    });
    EXPECT_EQ(items(robot.find_child(dialog, 1120)), std::vector<std::string>({"c.txt", "D.TXT"}));
}

TEST_F(FileDialog, a_double_clicked_folder_is_entered_and_a_double_clicked_file_opened) {
    HWND dialog = open_in_folder();
    ASSERT_TRUE(dialog);
    HWND folders = robot.find_child(dialog, 1121);
    // Item 0 is "..", so item 1 is "sub".
    double_click_list_item(folders, 1);
    EXPECT_PRED2(shows_folder, robot.text(robot.find_child(dialog, 1088)), path("sub"));
    EXPECT_EQ(items(robot.find_child(dialog, 1120)), std::vector<std::string>({"inner.lbl"}));
    double_click_list_item(robot.find_child(dialog, 1120), 0);
    EXPECT_FALSE(window_up("Open"));
    EXPECT_EQ(records(), 3);
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("sub/inner.lbl")));
}

TEST_F(FileDialog, a_path_longer_than_the_buffer_is_refused_not_cut) {
    std::string deep = folder;
    // Each round adds 31 characters, and the file name adds 45 more. The loop ends at 240 or
    // above, so the whole path has at least 285 characters, while each single name stays short
    // enough for the file system.
    while (deep.size() < 240) {
        deep += "/" + std::string(30, 'f');
        std::filesystem::create_directory(deep);
    }
    std::string file = deep + "/" + std::string(40, 'n') + ".lbl";
    std::ofstream(file, std::ios::binary) << numbered(1);
    ASSERT_GT(file.size(), 255u);
    click_tool(BTN_OPEN);
    HWND dialog = wait_window("Open");
    ASSERT_TRUE(dialog);
    robot.run([box = name_box(dialog), &file] { SetWindowText(box, file.c_str()); return 0; });
    robot.press(VK_RETURN);
    expect_box("Open", file + "\nThis path is too long: it has " + std::to_string(file.size()) +
                           " characters, and at most 255 fit.", MB_OK | MB_ICONEXCLAMATION);
    // The refusal returns to the dialog, so it must be cancelled before the main window can be
    // checked.
    EXPECT_TRUE(window_up("Open"));
    press_button(wait_window("Open"), "Cancel");
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(robot.text(main_window()), "Quorvane");
    EXPECT_TRUE(robot.enabled(tool_button(BTN_OPEN)));
}

// Answering No to the unsaved question only lets the Open dialog appear. The typed label is still
// in the table when the dialog is then cancelled.
TEST_F(FileDialog, escape_cancels_and_changes_nothing) {
    type_label({"Kept"});
    click_tool(BTN_OPEN);
    ASSERT_TRUE(answer_unsaved_question("No"));
    ASSERT_TRUE(wait_window("Open"));
    robot.press(VK_ESCAPE);
    EXPECT_FALSE(window_up("Open"));
    EXPECT_EQ(table_bytes(), record({"Kept"}));
    EXPECT_EQ(robot.text(main_window()), "Quorvane");
    EXPECT_TRUE(robot.enabled(tool_button(BTN_OPEN)));
    EXPECT_TRUE(robot.enabled(main_window()));
}

}  // namespace

namespace {

TEST_F(FileDialog, save_takes_a_name_in_the_folder_shown_and_refuses_a_missing_folder) {
    type_label({"Relative"});
    click_tool(BTN_SAVE);
    answer_dialog("Save As", path("nowhere/new.lbl"));
    expect_box("Save As",
               path("nowhere") + "\nThis folder does not exist. Check the path and try again.",
               MB_OK | MB_ICONEXCLAMATION);
    // The folder has to be entered first: "new.lbl" has no path, and is saved in whichever folder
    // the dialog shows.
    answer_dialog("Save As", folder);
    answer_dialog("Save As", "new.lbl");
    EXPECT_FALSE(window_up("Save As"));
    EXPECT_EQ(file_bytes("new.lbl"), record({"Relative"}));
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("new.lbl")));
}

}  // namespace
