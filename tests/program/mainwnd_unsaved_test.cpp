// Unsaved labels are never dropped without a question: New, Open, Exit and every way of closing
// the window ask when the table holds changes that no file has, and only then.
#include "label_fixture.h"

namespace {

using kernel::faults::Operation;
using Unsaved = LabelFixture;

// The question about unsaved labels is up with this text; `button` answers it, also when the
// answer ends the program.
void expect_question(robot::Robot& robot, const std::string& text, const char* button) {
    // The box has to be read before the button is pressed. A failed assertion leaves only this
    // helper: the failure is recorded, but the calling test goes on with its next line.
    robot::Robot::MessageBoxView box = robot.message_box();
    ASSERT_TRUE(box.found) << "no question " << text;
    EXPECT_EQ(box.caption, "Quorvane");
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.style, UINT(MB_ICONQUESTION | MB_YESNOCANCEL));
    ASSERT_TRUE(robot.press_message_box_button(button));
}

// A new way of dropping labels needs three entries: a value here, a case in act() and a row in
// kDropPaths. Without the row it is not tested, and without the case act() would do nothing.
enum class Drop { NewButton, NewMenu, OpenButton, OpenMenu, ExitButton, ExitMenu, SystemMenuClose, AltF4, WindowManagerClose };

struct DropPath {
    // Becomes the end of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    Drop drop;
};

// GoogleTest finds this through the namespace of DropPath, so the two must stay together. A
// failure then shows a name such as alt_f4 instead of the row's bytes.
void PrintTo(const DropPath& c, std::ostream* out) { *out << c.name; }

const DropPath kDropPaths[] = {
    {"new_button", Drop::NewButton},
    {"new_menu", Drop::NewMenu},
    {"open_button", Drop::OpenButton},
    {"open_menu", Drop::OpenMenu},
    {"exit_button", Drop::ExitButton},
    {"exit_menu", Drop::ExitMenu},
    {"system_menu_close", Drop::SystemMenuClose},
    {"alt_f4", Drop::AltF4},
    {"window_manager_close", Drop::WindowManagerClose},
};

class EveryDropPath : public Unsaved, public ::testing::WithParamInterface<DropPath> {
protected:
    // Only sets the command off; the test that calls it answers the question that follows. Nothing
    // here may wait for the program to finish the command, since the question holds it up.
    void act(Drop drop) {
        switch (drop) {
        case Drop::NewButton: click_tool(BTN_NEW); break;
        case Drop::NewMenu: choose_menu("File", "New"); break;
        case Drop::OpenButton: click_tool(BTN_OPEN); break;
        case Drop::OpenMenu: choose_menu("File", "Open..."); break;
        case Drop::ExitButton: click_tool(BTN_EXIT); break;
        case Drop::ExitMenu: choose_menu("File", "Exit"); break;
        case Drop::SystemMenuClose:
            // An assertion that fails here leaves act() but not the test, which then also fails on
            // the question that did not come.
            ASSERT_TRUE(robot.open_system_menu(main_window()));
            ASSERT_TRUE(robot.choose_menu_item("Close"));
            break;
        case Drop::AltF4: robot.press(VK_F4, display::MOD_ALT); break;
        case Drop::WindowManagerClose: robot.ask_to_close(main_window()); break;
        }
    }
};

// type_label stores the label, so the table holds a change that no file has. After Cancel
// everything must be as before the command, whichever of the paths set it off.
TEST_P(EveryDropPath, asks_about_a_stored_label_and_cancel_keeps_the_program_and_the_label) {
    type_label({"Kept", "1 Elm Row"});
    act(GetParam().drop);
    expect_box("Quorvane", "Save the new labels?", MB_ICONQUESTION | MB_YESNOCANCEL, "Cancel");
    EXPECT_TRUE(robot.running());
    // This matters for the two Open paths: the question comes before the file dialog, and Cancel
    // must stop the command there.
    EXPECT_FALSE(window_up("Open"));
    EXPECT_EQ(table_bytes(), record({"Kept", "1 Elm Row"}));
    EXPECT_EQ(list_items(), std::vector<std::string>{"Kept"});
    EXPECT_TRUE(robot.enabled(main_window()));
    // New and Open disable their button while they run, so a cancelled command has to enable it
    // again. The buttons are checked on every path, also on those that do not use them.
    for (ToolButton b : {BTN_NEW, BTN_OPEN, BTN_SAVE}) EXPECT_TRUE(robot.enabled(tool_button(b)));
    EXPECT_TRUE(folder_entries().empty());
}

// A label typed into the form and not stored is unsaved work too: the same question, which
// says so, and Cancel leaves the form as it was.
TEST_P(EveryDropPath, asks_about_a_label_typed_but_not_stored_and_cancel_keeps_it_in_the_form) {
    // The text is typed as a user would, with Tab moving from the first field to the second. The
    // Label Form button is not pressed, so the table stays at 0 records and the form alone is
    // unsaved.
    robot.click(field(0));
    robot.type("Half");
    robot.press(VK_TAB);
    robot.type("2 Oak Lane");
    act(GetParam().drop);
    expect_box("Quorvane", "The label in the form is not stored yet.\nStore it and save the new labels?",
               MB_ICONQUESTION | MB_YESNOCANCEL, "Cancel");
    EXPECT_TRUE(robot.running());
    EXPECT_FALSE(window_up("Open"));
    EXPECT_EQ(form(), (std::vector<std::string>{"Half", "2 Oak Lane", "", ""}));
    EXPECT_EQ(records(), 0);
}

// The last argument builds the test names from the rows, so the run for Alt+F4 ends in "/alt_f4"
// and not in a number.
INSTANTIATE_TEST_SUITE_P(Paths, EveryDropPath, ::testing::ValuesIn(kDropPaths),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks through three clean states in one run: an empty table, a file just opened, and a file
// saved after a change. A question at any of these points is a failure.
TEST_F(Unsaved, with_nothing_unsaved_new_and_open_go_on_and_closing_ends_at_once) {
    write_file("two.lbl", numbered(2));
    click_tool(BTN_NEW);
    EXPECT_FALSE(box_up());
    open_file("two.lbl");
    ASSERT_EQ(records(), 2);
    // A label stored and saved is a change that the file has.
    type_label({"Third"});
    click_tool(BTN_SAVE);
    click_tool(BTN_OPEN);
    EXPECT_FALSE(box_up());
    ASSERT_TRUE(wait_window("Open"));
    // The file dialog has to be gone before the window is asked to close. Cancelling it leaves the
    // saved table alone, so the close that follows has nothing to ask about.
    robot.press(VK_ESCAPE);
    robot.ask_to_close(main_window());
    EXPECT_EQ(robot.wait_exit(), 0);
}

// The counterpart of closing the window: Exit always confirms, even when the labels are exactly
// those of the file. The question has OK and Cancel and does not speak of saving.
TEST_F(Unsaved, exit_with_nothing_unsaved_still_asks_whether_to_quit) {
    write_file("two.lbl", numbered(2));
    open_file("two.lbl");
    click_tool(BTN_EXIT);
    expect_box("Quorvane", "Are you sure you want to quit?", MB_OKCANCEL, "Cancel");
    EXPECT_TRUE(robot.running());
}

// After "No" the program must end without writing anything, so the folder is still empty once it
// has exited.
TEST_F(Unsaved, no_drops_the_labels_and_the_command_goes_on) {
    type_label({"Dropped"});
    robot.ask_to_close(main_window());
    expect_question(robot, "Save the new labels?", "No");
    EXPECT_EQ(robot.wait_exit(), 0);
    EXPECT_TRUE(folder_entries().empty());
}

TEST_F(Unsaved, yes_saves_the_open_file_first_and_names_it_in_the_question) {
    write_file("two.lbl", numbered(2));
    open_file("two.lbl");
    type_label({"Added"});
    choose_menu("File", "Exit");
    // The question shows the file's path in capitals, hence upper(); the path used to read the
    // file back keeps its own case.
    expect_question(robot, "Save changes to " + upper(path("two.lbl")) + "?", "Yes");
    EXPECT_EQ(robot.wait_exit(), 0);
    // Read only after the program has ended, so the save must have come before the exit: the two
    // records of the file, then the added one.
    EXPECT_EQ(file_bytes("two.lbl"), numbered(2) + record({"Added"}));
}

// New runs twice on the same label. The first time its Save As dialog is cancelled, the second
// time it gets a name, so one test shows both that the command stops and that it goes on.
TEST_F(Unsaved, yes_for_new_labels_asks_for_a_name_and_a_cancelled_dialog_cancels_the_command) {
    type_label({"Fresh"});
    click_tool(BTN_NEW);
    expect_box("Quorvane", "Save the new labels?", MB_ICONQUESTION | MB_YESNOCANCEL, "Yes");
    HWND dialog = wait_window("Save As");
    ASSERT_TRUE(dialog);
    robot.press(VK_ESCAPE);
    // "Yes" alone does not count as saved: had New gone on after the cancelled dialog, the table
    // would be empty here.
    EXPECT_EQ(table_bytes(), record({"Fresh"}));

    click_tool(BTN_NEW);
    expect_box("Quorvane", "Save the new labels?", MB_ICONQUESTION | MB_YESNOCANCEL, "Yes");
    answer_dialog("Save As", path("fresh.lbl"));
    // The file holds the label and the table is empty, which shows the order: New saves first and
    // empties afterwards.
    EXPECT_EQ(file_bytes("fresh.lbl"), record({"Fresh"}));
    EXPECT_EQ(records(), 0);
    EXPECT_TRUE(list_items().empty());
}

TEST_F(Unsaved, a_save_that_fails_after_yes_keeps_the_program_and_the_labels) {
    write_file("two.lbl", numbered(2));
    open_file("two.lbl");
    type_label({"Added"});
    // Scheduled only after the file is opened and the label typed, so that the failure meets the
    // write of the save and nothing before it.
    robot.run([] { kernel::faults::fail(Operation::Write); return 0; });
    robot.ask_to_close(main_window());
    expect_box("Quorvane", "Save changes to " + upper(path("two.lbl")) + "?", MB_ICONQUESTION | MB_YESNOCANCEL,
               "Yes");
    robot::Robot::MessageBoxView told = robot.message_box();
    ASSERT_TRUE(told.found);
    // rfind from position 0 tests whether the text begins with these words. What follows them,
    // such as a reason, is left open and printed if the check fails.
    EXPECT_EQ(told.text.rfind("Cannot write " + path("two.lbl"), 0), 0u) << told.text;
    ASSERT_TRUE(robot.press_message_box_button("OK"));
    EXPECT_TRUE(robot.running());
    EXPECT_EQ(table_bytes(), numbered(2) + record({"Added"}));
    // The failed save must not harm the file either: it still holds its two records, while the
    // table holds three.
    EXPECT_EQ(file_bytes("two.lbl"), numbered(2));
    // Still unsaved: the next close asks again.
    robot.ask_to_close(main_window());
    expect_box("Quorvane", "Save changes to " + upper(path("two.lbl")) + "?", MB_ICONQUESTION | MB_YESNOCANCEL,
               "Cancel");
}

// One "Yes" stands for two steps: the form's text becomes the third record, then the table is
// saved. The Label Form button is not pressed, so the third record can come only from the
// question's answer.
TEST_F(Unsaved, yes_stores_the_forms_label_and_saves_it_with_the_table) {
    write_file("two.lbl", numbered(2));
    open_file("two.lbl");
    robot.click(field(0));
    robot.type("Typed");
    choose_menu("File", "Exit");
    expect_question(robot,
                    "The label in the form is not stored yet.\nStore it and save changes to " + upper(path("two.lbl")) + "?",
                    "Yes");
    EXPECT_EQ(robot.wait_exit(), 0);
    EXPECT_EQ(file_bytes("two.lbl"), numbered(2) + record({"Typed"}));
}

// A selected label shown as it is stored is nothing new; changed in the form, it is.
TEST_F(Unsaved, a_selected_label_counts_only_once_the_form_changes_it) {
    write_file("two.lbl", numbered(2));
    open_file("two.lbl");
    double_click_item("Label 001");
    ASSERT_EQ(form()[0], "Label 001");
    // The form shows "Label 001" just as the table holds it, so New goes through without a
    // question. It also empties the table, which is why the file is opened again for the second
    // half.
    click_tool(BTN_NEW);
    EXPECT_FALSE(box_up());
    open_file("two.lbl");
    double_click_item("Label 001");
    // Typing into the second field makes the form differ from the stored record, and that alone
    // brings the question, although no label was added.
    robot.click(field(1));
    robot.type("changed");
    click_tool(BTN_NEW);
    expect_box("Quorvane",
               "The label in the form is not stored yet.\nStore it and save changes to " + upper(path("two.lbl")) + "?",
               MB_ICONQUESTION | MB_YESNOCANCEL, "No");
    // "No" gives up the edit and lets New go on, so both the table and the form end up empty.
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(form(), (std::vector<std::string>{"", "", "", ""}));
}

// Text without a first line cannot be stored: the question only names it.
TEST_F(Unsaved, text_without_a_first_line_is_named_and_dropped_only_on_ok) {
    // Only the second field gets text. With the first line empty there is no label to store, so
    // the question offers no saving, only dropping.
    robot.click(field(1));
    robot.type("No name");
    click_tool(BTN_NEW);
    expect_box("Quorvane", "The text in the form is not stored: a label needs a first line.\nDrop the text?",
               MB_ICONQUESTION | MB_OKCANCEL, "Cancel");
    EXPECT_EQ(form()[1], "No name");
    // The same command again, with the text still in place after Cancel. This time OK drops the
    // text and New empties the form.
    click_tool(BTN_NEW);
    expect_box("Quorvane", "The text in the form is not stored: a label needs a first line.\nDrop the text?",
               MB_ICONQUESTION | MB_OKCANCEL, "OK");
    EXPECT_EQ(form()[1], "");
}

}  // namespace
