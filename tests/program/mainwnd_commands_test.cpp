// The menu's commands, the Help button's box, Exit and closing, and the tool bar buttons that
// a command disables while it runs. Every help box is walked with the command table.
#include "program_fixture.h"

#include "labels/labels.h"

namespace {

using Commands = ProgramFixture;

// The box is read first and dismissed last, since its caption and text can only be checked while
// it is up.
TEST_F(Commands, the_help_button_shows_how_to_create_a_label) {
    robot.click(tool_button(BTN_HELP));
    auto box = robot.message_box();
    EXPECT_EQ(box.caption, "HELP - Creating a Label");
    EXPECT_EQ(box.text, "1.  Complete the Label Form.\n2.  Press the Label Form button.\n3.  The database is now updated.");
    robot.press_message_box_button("OK");
}

TEST_F(Commands, about_opens_the_about_box_over_the_main_window) {
    ASSERT_TRUE(choose("Help", "About Quorvane..."));
    // The handle is kept after the box closes, so that the check after OK asks about this very
    // window and not about another one with the same caption.
    HWND about = window_captioned("About Quorvane");
    ASSERT_TRUE(about);
    // The about box is modal: its owner takes no input while the box is up, and must take it again
    // once OK has removed the box.
    EXPECT_FALSE(robot.enabled(main_window()));
    EXPECT_TRUE(robot.press_dialog_button(about, "OK"));
    EXPECT_FALSE(robot.exists(about));
    EXPECT_TRUE(robot.enabled(main_window()));
}

// The text goes into the second field and the first stays empty, so there is no label that could
// be stored. That is why the buttons are OK and Cancel, not the Yes, No and Cancel that a storable
// label brings.
TEST_F(Commands, exit_answered_with_cancel_changes_nothing) {
    robot.click(field(1));
    robot.type("half typed");
    ASSERT_TRUE(choose("File", "Exit"));
    auto box = robot.message_box();
    EXPECT_EQ(box.caption, "Quorvane");
    // Text in the form is unsaved work: the question is about it.
    EXPECT_EQ(box.text, "The text in the form is not stored: a label needs a first line.\nDrop the text?");
    EXPECT_EQ(box.style, UINT(MB_ICONQUESTION | MB_OKCANCEL));
    EXPECT_TRUE(robot.press_message_box_button("Cancel"));
    EXPECT_TRUE(robot.running());
    EXPECT_TRUE(robot.exists(main_window()));
    EXPECT_EQ(robot.text(field(1)), "half typed");
}

// Nothing is typed or stored here, so Exit has no unsaved work to ask about and puts the plain
// question. The box must be answered before wait_exit, because the program ends only after OK.
TEST_F(Commands, exit_answered_with_ok_ends_the_program_with_code_0) {
    ASSERT_TRUE(choose("File", "Exit"));
    EXPECT_EQ(robot.message_box().text, "Are you sure you want to quit?");
    EXPECT_TRUE(robot.press_message_box_button("OK"));
    EXPECT_EQ(robot.wait_exit(), 0);
}

TEST_F(Commands, the_exit_button_asks_the_same_question) {
    robot.click(tool_button(BTN_EXIT));
    EXPECT_EQ(robot.message_box().text, "Are you sure you want to quit?");
    EXPECT_TRUE(robot.press_message_box_button("OK"));
    EXPECT_EQ(robot.wait_exit(), 0);
}

// Close differs from Exit: with nothing unsaved it puts no question at all. The test answers no
// box, so a question here would keep the program from ending.
TEST_F(Commands, closing_through_the_system_menu_with_nothing_unsaved_ends_the_program_at_once) {
    ASSERT_TRUE(robot.open_system_menu(main_window()));
    ASSERT_TRUE(robot.choose_menu_item("Close"));
    EXPECT_EQ(robot.wait_exit(), 0);
}

TEST_F(Commands, print_without_a_selection_refuses_and_enables_its_button_again) {
    // The handle is fetched before the command starts, so both checks below look at the same
    // button: disabled while the box is up, enabled after OK.
    HWND button = tool_button(BTN_PRINT);
    ASSERT_TRUE(choose("File", "Print..."));
    auto box = robot.message_box();
    EXPECT_EQ(box.caption, "Quorvane - No label selected to print");
    EXPECT_EQ(box.text, "Open a file and/or double click\n on one of the labels in the listbox. ");
    EXPECT_EQ(box.style, MB_OK | MB_ICONINFORMATION);
    EXPECT_FALSE(robot.enabled(button));  // while the command runs
    robot.press_message_box_button("OK");
    EXPECT_TRUE(robot.enabled(button));
}

// The file commands' buttons stay disabled while their dialog is up and come back after a
// cancel.
struct FileCommand {
    // The menu item and the dialog's caption are separate because they differ: "Open..." brings up
    // "Open", but "Save..." brings up "Save As".
    const char* item;
    const char* dialog;
    ToolButton button;
};

// Printed byte by byte, the padding after `button` would be read unset.
void PrintTo(const FileCommand& c, std::ostream* out) { *out << c.item; }

// Each row gives one run of the test below. A further file command needs only a further row,
// provided that it opens a dialog with a Cancel button and disables its tool bar button meanwhile.
class CancelledFileDialog : public ProgramFixture, public ::testing::WithParamInterface<FileCommand> {};

TEST_P(CancelledFileDialog, enables_the_button_again) {
    HWND button = tool_button(GetParam().button);
    ASSERT_TRUE(choose("File", GetParam().item));
    HWND dialog = window_captioned(GetParam().dialog);
    ASSERT_TRUE(dialog);
    // This must come before Cancel is pressed: the command is still waiting in its dialog, and
    // only then is the button disabled.
    EXPECT_FALSE(robot.enabled(button));
    EXPECT_TRUE(robot.press_dialog_button(dialog, "Cancel"));
    EXPECT_FALSE(robot.exists(dialog));
    EXPECT_TRUE(robot.enabled(button));
}

INSTANTIATE_TEST_SUITE_P(Files, CancelledFileDialog,
                         ::testing::Values(FileCommand{"Open...", "Open", BTN_OPEN},
                                           FileCommand{"Save...", "Save As", BTN_SAVE}));

// The two stored labels are changes that no file has, so New asks first. "No" drops them, and only
// then can the list, the record count and the focus show what New did.
TEST_F(Commands, new_empties_the_table_and_leaves_its_button_enabled) {
    type_label({"Ann", "", "", ""});
    type_label({"Bob", "", "", ""});
    ASSERT_TRUE(choose("File", "New"));
    ASSERT_TRUE(answer_unsaved_question("No"));
    EXPECT_TRUE(list_items().empty());
    // The program's own counter is read as well as the list box, since either could be emptied
    // without the other.
    EXPECT_EQ(robot.run([] { return int(nRecords); }), 0);
    EXPECT_TRUE(robot.enabled(tool_button(BTN_NEW)));
    EXPECT_EQ(robot.focus(), field(0));
}

TEST_F(Commands, erase_label_without_a_selection_refuses) {
    ASSERT_TRUE(choose("Edit", "Erase Label..."));
    auto box = robot.message_box();
    EXPECT_EQ(box.caption, "Quorvane - No label selected to delete!");
    robot.press_message_box_button("OK");
}

// A first line alone makes a label: the other three fields stay empty, and the list shows "Dora"
// as the only item.
TEST_F(Commands, the_label_form_button_stores_and_is_enabled_again) {
    robot.click(field(0));
    robot.type("Dora");
    robot.click(tool_button(BTN_LABEL));
    EXPECT_EQ(list_items(), std::vector<std::string>{"Dora"});
    EXPECT_TRUE(robot.enabled(tool_button(BTN_LABEL)));
}

// A command the window does not handle itself must be passed on. The default procedure answers
// WM_COMMAND with 0 and does nothing more, so the program has to be still running afterwards.
TEST_F(Commands, an_unknown_command_goes_to_the_default_procedure) {
    HWND hwnd = main_window();
    EXPECT_EQ(robot.run([hwnd] { return SendMessage(hwnd, WM_COMMAND, 4321, 0); }), 0);
    EXPECT_TRUE(robot.running());
}

TEST_F(Commands, highlighted_menu_items_reach_the_status_bar_unchanged) {
    HWND hwnd = main_window(), bar = statbar();
    // Both windows are watched before the first menu opens; otherwise the first WM_MENUSELECT
    // messages would be missed.
    robot.spy(hwnd);
    robot.spy(bar);
    ASSERT_TRUE(robot.open_menu(hwnd, "Help"));
    robot.press(VK_DOWN);
    // Two Escapes are needed for each menu: the first closes the popup, the second leaves the menu
    // bar. Only then can the next menu be opened from a clean state.
    robot.press(VK_ESCAPE);
    robot.press(VK_ESCAPE);
    ASSERT_TRUE(robot.open_system_menu(hwnd));
    robot.press(VK_ESCAPE);
    robot.press(VK_ESCAPE);
    // Keeps just the two parameters of each WM_MENUSELECT, in the order of arrival. Comparing two
    // such lists therefore checks number, order and content at once.
    auto selects = [&](HWND w) {
        std::vector<std::pair<WPARAM, LPARAM>> seen;
        for (const robot::SpiedMessage& m : robot.spied(w))
            if (m.message == WM_MENUSELECT) seen.push_back({m.wParam, m.lParam});
        return seen;
    };
    auto sent = selects(hwnd);
    // Without this lower bound, two empty lists would compare equal and the test would pass with
    // nothing forwarded. The exact number is left open.
    EXPECT_GE(sent.size(), 3u);
    EXPECT_EQ(selects(bar), sent);
}

}  // namespace
