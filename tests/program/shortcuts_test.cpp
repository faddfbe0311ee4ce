// The keyboard shortcuts of the File commands and of the help on creating a label, pressed as
// a user presses them, and the edit keys that stay with the form fields.
#include "display/display.h"
#include "label_fixture.h"

namespace {

using display::MOD_CONTROL;
using display::MOD_SHIFT;

using Shortcuts = LabelFixture;

// The tab in each expected string is the Win32 separator between a menu item's label and its
// right-aligned key hint, so both parts are checked in one comparison.
TEST_F(Shortcuts, the_menu_items_show_their_keys) {
    struct Shown {
        UINT id;
        const char* text;
    };
    for (Shown s : {Shown{IDM_FILE_NEW, "New\tCtrl+N"}, Shown{IDM_FILE_OPEN, "Open...\tCtrl+O"},
                    Shown{IDM_FILE_SAVE, "Save...\tCtrl+S"}, Shown{IDM_FILE_SAVEAS, "Save As...\tCtrl+Shift+S"},
                    Shown{IDM_FILE_PRINT, "Print...\tCtrl+P"}, Shown{IDM_FILE_EXIT, "Exit\tCtrl+Q"},
                    Shown{IDM_HELP_CREATING, "Creating a Label...\tF1"}})
        EXPECT_EQ(robot.menu_item(main_window(), s.id).text, s.text);
}

// The rows share one form, so each round must close what its key opened and empty the field again
// before the next one types. A failed ASSERT leaves the whole test, not just its row.
TEST_F(Shortcuts, each_key_gives_its_command_from_a_form_field) {
    struct Key {
        int vk;
        unsigned modifiers;
        const char* window;   // the dialog the command opens, or null for a message box
        const char* caption;  // the message box's caption
        const char* text;
        bool asks = false;  // the text typed is unsaved work: the command asks about it first
    };
    const char* dropText = "The text in the form is not stored: a label needs a first line.\nDrop the text?";
    // The Ctrl+Q row leaves asks false although it expects the same question: there the question
    // is the final box, to be cancelled, while asks would answer it with OK.
    for (Key k : {Key{'O', MOD_CONTROL, "Open", nullptr, nullptr, true},
                  Key{'S', MOD_CONTROL, "Save As", nullptr, nullptr},
                  Key{'S', MOD_CONTROL | MOD_SHIFT, "Save As", nullptr, nullptr},
                  Key{'P', MOD_CONTROL, nullptr, "Quorvane - No label selected to print",
                      "Open a file and/or double click\n on one of the labels in the listbox. "},
                  Key{'Q', MOD_CONTROL, nullptr, "Quorvane", dropText},
                  Key{VK_F1, 0, nullptr, "HELP - Creating a Label",
                      "1.  Complete the Label Form.\n2.  Press the Label Form button.\n3.  The database is now updated."}}) {
        // Failures are tagged with the key code as a number, for example 79 for 'O'.
        SCOPED_TRACE(k.vk);
        robot.click(field(1));
        robot.type("kept");
        robot.press(k.vk, k.modifiers);
        if (k.asks) {
            robot::Robot::MessageBoxView box = robot.message_box();
            ASSERT_TRUE(box.found);
            EXPECT_EQ(box.text, dropText);
            ASSERT_TRUE(robot.press_message_box_button("OK"));
        }
        if (k.window) {
            HWND dialog = wait_window(k.window);
            ASSERT_TRUE(dialog);
            press_button(dialog, "Cancel");
        } else {
            robot::Robot::MessageBoxView box = robot.message_box();
            ASSERT_TRUE(box.found);
            EXPECT_EQ(box.caption, k.caption);
            EXPECT_EQ(box.text, k.text);
            // Cancel must be tried first: on the Ctrl+Q question OK would agree to drop the text.
            // OK is pressed only when pressing Cancel fails.
            ASSERT_TRUE(robot.press_message_box_button("Cancel") || robot.press_message_box_button("OK"));
        }
        // The key made no character in the field.
        EXPECT_EQ(robot.text(field(1)), "kept");
        robot.click(field(1));
        robot.press(VK_END);
        // Four backspaces match the four letters of "kept"; with any left over, the next round's
        // text would not compare equal.
        for (int i = 0; i < 4; ++i) robot.press(VK_BACK);
    }
    // Ctrl+Q was pressed and cancelled in the loop, so the main window must still be there.
    EXPECT_TRUE(robot.exists(main_window()));
}

TEST_F(Shortcuts, ctrl_n_starts_a_new_table_and_ctrl_s_saves_the_open_file) {
    write_file("a.LBL", numbered(2));
    open_file("a.LBL");
    type_label({"Added"});
    robot.press('S', MOD_CONTROL);
    EXPECT_FALSE(window_up("Save As"));
    // The new record is expected after the two already in the file, whose bytes stay unchanged.
    EXPECT_EQ(file_bytes("a.LBL"), numbered(2) + record({"Added"}));
    robot.press('N', MOD_CONTROL);
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(list_items(), std::vector<std::string>{});
}

TEST_F(Shortcuts, a_form_field_keeps_its_own_copy_cut_paste_and_undo) {
    robot.click(field(0));
    robot.type("Hello");
    robot.press(VK_HOME);
    robot.press(VK_END, MOD_SHIFT);
    robot.press('C', MOD_CONTROL);
    // Checked before the cut, which would put the same text on the clipboard and hide a failed
    // copy.
    EXPECT_EQ(robot.clipboard(), "Hello");
    robot.press('X', MOD_CONTROL);
    EXPECT_EQ(robot.text(field(0)), "");
    robot.press('Z', MOD_CONTROL);
    EXPECT_EQ(robot.text(field(0)), "Hello");
    // End drops any selection, so the paste appends to "Hello" instead of replacing it.
    robot.press(VK_END);
    robot.press('V', MOD_CONTROL);
    EXPECT_EQ(robot.text(field(0)), "HelloHello");
}

}  // namespace
