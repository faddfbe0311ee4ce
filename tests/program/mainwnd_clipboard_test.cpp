// Cut, Copy, Paste and Delete act on the field last used, and the Edit popup offers only what
// that field and the clipboard allow.
#include "program_fixture.h"

namespace {

class Clipboard : public ProgramFixture {
protected:
    // Types into a field and selects the whole text, as with Shift+Home.
    void type_and_select(int i, const char* text) {
        robot.click(field(i));
        robot.type(text);
        robot.press(VK_HOME, display::MOD_SHIFT);
    }

    // Opens the Edit popup and reads the items' states; the popup is closed again.
    struct EditStates {
        bool cut, copy, paste, del, erase;
    };
    EditStates edit_states() {
        HWND hwnd = main_window();
        EXPECT_TRUE(robot.open_menu(hwnd, "Edit"));
        EditStates s{robot.menu_item(hwnd, IDM_EDIT_CUT).grayed, robot.menu_item(hwnd, IDM_EDIT_COPY).grayed,
                     robot.menu_item(hwnd, IDM_EDIT_PASTE).grayed, robot.menu_item(hwnd, IDM_EDIT_DELETE).grayed,
                     robot.menu_item(hwnd, IDM_EDIT_ERASE).grayed};
        robot.press(VK_ESCAPE);
        robot.press(VK_ESCAPE);
        return s;
    }
};

TEST_F(Clipboard, copy_and_cut_act_on_the_last_field_after_the_focus_went_to_the_list) {
    type_and_select(1, "Hello");
    robot.click(list());
    ASSERT_EQ(robot.focus(), list());
    ASSERT_TRUE(choose("Edit", "Copy"));
    EXPECT_EQ(robot.clipboard(), "Hello");
    EXPECT_EQ(robot.text(field(1)), "Hello");

    type_and_select(2, "World");
    robot.click(list());
    ASSERT_TRUE(choose("Edit", "Cut"));
    EXPECT_EQ(robot.clipboard(), "World");
    EXPECT_EQ(robot.text(field(2)), "");
    EXPECT_EQ(robot.text(field(1)), "Hello");
}

TEST_F(Clipboard, paste_and_delete_act_on_the_last_field) {
    robot.set_clipboard("Pasted");
    robot.click(field(3));
    robot.click(list());
    ASSERT_TRUE(choose("Edit", "Paste"));
    EXPECT_EQ(robot.text(field(3)), "Pasted");

    type_and_select(0, "Gone");
    ASSERT_TRUE(choose("Edit", "Delete"));
    EXPECT_EQ(robot.text(field(0)), "");
    EXPECT_EQ(robot.clipboard(), "Pasted");
}

TEST_F(Clipboard, the_tool_bar_clipboard_buttons_act_on_the_last_field) {
    type_and_select(2, "Tool");
    robot.click(tool_button(BTN_COPY));
    EXPECT_EQ(robot.clipboard(), "Tool");
    robot.click(tool_button(BTN_CUT));
    EXPECT_EQ(robot.text(field(2)), "");
    robot.click(tool_button(BTN_PASTE));
    robot.click(tool_button(BTN_PASTE));
    EXPECT_EQ(robot.text(field(2)), "ToolTool");
}

TEST_F(Clipboard, the_edit_popup_grays_what_cannot_be_done) {
    // An empty field and an empty clipboard: only Erase Label is offered.
    EditStates s = edit_states();
    EXPECT_TRUE(s.cut);
    EXPECT_TRUE(s.copy);
    EXPECT_TRUE(s.paste);
    EXPECT_TRUE(s.del);
    EXPECT_FALSE(s.erase);

    // One selected character in the field last used, text on the clipboard.
    robot.click(field(1));
    robot.type("ab");
    robot.press(VK_LEFT, display::MOD_SHIFT);
    robot.set_clipboard("x");
    robot.click(list());
    s = edit_states();
    EXPECT_FALSE(s.cut);
    EXPECT_FALSE(s.copy);
    EXPECT_FALSE(s.paste);
    EXPECT_FALSE(s.del);
    EXPECT_FALSE(s.erase);

    // Back to an empty selection.
    robot.click(field(1));
    robot.press(VK_END);
    s = edit_states();
    EXPECT_TRUE(s.cut);
    EXPECT_TRUE(s.copy);
    EXPECT_TRUE(s.del);
    EXPECT_FALSE(s.paste);
    EXPECT_FALSE(s.erase);
}

TEST_F(Clipboard, the_file_and_help_popups_and_the_system_menu_change_no_item) {
    HWND hwnd = main_window();
    for (const char* popup : {"File", "Help"}) {
        ASSERT_TRUE(robot.open_menu(hwnd, popup));
        robot.press(VK_ESCAPE);
        robot.press(VK_ESCAPE);
    }
    ASSERT_TRUE(robot.open_system_menu(hwnd));
    robot.press(VK_ESCAPE);
    for (UINT id : {IDM_FILE_NEW, IDM_FILE_OPEN, IDM_FILE_SAVE, IDM_FILE_PRINT, IDM_FILE_EXIT, IDM_EDIT_CUT,
                    IDM_EDIT_COPY, IDM_EDIT_PASTE, IDM_EDIT_DELETE, IDM_EDIT_ERASE, IDM_HELP_FORM, IDM_HELP_ABOUT})
        EXPECT_FALSE(robot.menu_item(hwnd, id).grayed) << id;
}

}  // namespace
