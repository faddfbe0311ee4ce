// File names with letters beyond ASCII: UTF-8 on the disk, Windows-1252 in the program and its
// dialogs.
#include "label_fixture.h"

namespace {

using Utf8Names = LabelFixture;
namespace fs = std::filesystem;

// The items of a list box of the dialog, top to bottom.
std::vector<std::string> items(robot::Robot& robot, HWND list) {
    // The texts come back as the list box holds them, in Windows-1252, so the tests compare them
    // with single-byte escapes such as \xE9 and not with the UTF-8 bytes of the disk.
    return robot.run([list] {
        std::vector<std::string> shown;
        int n = int(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[256] = "";
            SendMessage(list, LB_GETTEXT, WPARAM(i), PTR_LPARAM(text));
            shown.push_back(text);
        }
        return shown;
    });
}

TEST_F(Utf8Names, a_folder_and_a_file_with_accents_are_utf8_on_the_disk_and_accented_in_the_dialog) {
    fs::create_directory(path("caf\xC3\xA9"));  // café, as other programs make it
    type_label({"Accents"});
    click_tool(BTN_SAVE);
    // The name is given in Windows-1252 and without an extension. On the disk each \xE9 becomes
    // \xC3\xA9, and .LBL is added.
    answer_dialog("Save As", path("caf\xE9/r\xE9sum\xE9"));
    EXPECT_FALSE(box_up());
    EXPECT_EQ(file_bytes("caf\xC3\xA9/r\xC3\xA9sum\xC3\xA9.LBL"), record({"Accents"}));
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("CAF\xC9/R\xC9SUM\xC9.LBL")));

    click_tool(BTN_NEW);
    click_tool(BTN_OPEN);
    HWND dialog = wait_window("Open");
    ASSERT_TRUE(dialog);
    // A folder in the name field followed by Enter lists that folder and leaves the dialog open;
    // control 1121 then shows its folders and control 1120 its label files.
    ASSERT_TRUE(robot.set_dialog_text(dialog, 1152, folder));
    robot.press(VK_RETURN);
    EXPECT_EQ(items(robot, robot.find_child(dialog, 1121)), (std::vector<std::string>{"..", "caf\xE9"}));
    ASSERT_TRUE(robot.set_dialog_text(dialog, 1152, "caf\xE9"));  // typed, as the list shows it
    robot.press(VK_RETURN);
    EXPECT_EQ(items(robot, robot.find_child(dialog, 1120)), (std::vector<std::string>{"r\xE9sum\xE9.LBL"}));
    ASSERT_TRUE(robot.set_dialog_text(dialog, 1152, "r\xE9sum\xE9.LBL"));
    robot.press(VK_RETURN);
    EXPECT_FALSE(window_up("Open"));
    EXPECT_EQ(table_bytes(), record({"Accents"}));
}

// Łódź.LBL has letters Windows-1252 lacks: listed as "?ód?.LBL", it opens from the list and
// saves back to the same file.
TEST_F(Utf8Names, a_name_the_character_set_cannot_spell_is_listed_opened_and_saved) {
    // The literal is split before the d because d is a hexadecimal digit and would otherwise be
    // read as part of the escape \xB3.
    const std::string polish = "\xC5\x81\xC3\xB3""d\xC5\xBA.LBL";
    write_file(polish, numbered(2));
    click_tool(BTN_OPEN);
    HWND dialog = wait_window("Open");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(robot.set_dialog_text(dialog, 1152, folder));
    robot.press(VK_RETURN);
    HWND files = robot.find_child(dialog, 1120);
    // Only Ł and ź turn into question marks; ó exists in Windows-1252 as \xF3.
    ASSERT_EQ(items(robot, files), (std::vector<std::string>{"?\xF3""d?.LBL"}));
    // The listed text no longer spells the file's name, so the file is picked with the mouse, at
    // the middle of the first item.
    RECT item = robot.run([files] {
        RECT r{};
        SendMessage(files, LB_GETITEMRECT, 0, PTR_LPARAM(&r));
        return r;
    });
    POINT at = robot.client_to_screen(files, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    robot.double_click(at.x, at.y);
    EXPECT_FALSE(window_up("Open"));
    EXPECT_EQ(table_bytes(), numbered(2));

    type_label({"Third"});
    click_tool(BTN_SAVE);
    EXPECT_FALSE(box_up());
    EXPECT_EQ(file_bytes(polish), numbered(2) + record({"Third"}));
    // One entry under the original UTF-8 name: saving made no second file spelled with question
    // marks.
    EXPECT_EQ(folder_entries(), std::vector<std::string>({polish}));
}

TEST_F(Utf8Names, a_name_with_a_control_character_is_refused_with_a_message) {
    click_tool(BTN_SAVE);
    // Windows-1252 assigns no letter to the byte \x81.
    answer_dialog("Save As", path("bad\x81name.LBL"));
    expect_box("Save As", "bad\x81name.LBL\nThis name holds a character that file names cannot have.",
               MB_OK | MB_ICONEXCLAMATION);
    // The refusal returns to the dialog, where another name can be given, and nothing was created
    // on the disk.
    EXPECT_TRUE(window_up("Save As"));
    EXPECT_TRUE(folder_entries().empty());
}

}  // namespace
