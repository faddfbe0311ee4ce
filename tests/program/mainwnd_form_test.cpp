// The label form as a user types into it: Tab goes round the fields, Enter stores the label,
// and a double click in the list brings a label back.
#include "program_fixture.h"

#include "labels/labels.h"

namespace {

using Form = ProgramFixture;

// The counter is read inside robot.run, like the other program globals in these tests, and comes
// back as a plain int.
int records(robot::Robot& robot) { return robot.run([] { return int(nRecords); }); }

TEST_F(Form, the_first_field_has_the_focus_at_start) { EXPECT_EQ(robot.focus(), field(0)); }

// Storing also empties the four fields and puts the focus back in the first, so the next label can
// be typed without a click.
TEST_F(Form, a_typed_label_is_stored_once_and_its_first_line_listed) {
    type_label({"Ann Smith", "1 Main St", "Springfield", "USA"});
    EXPECT_EQ(records(robot), 1);
    EXPECT_EQ(list_items(), std::vector<std::string>{"Ann Smith"});
    EXPECT_EQ(form(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(robot.focus(), field(0));
    // The record is copied out by value, so the comparisons below work on a private copy. A null
    // table gives an empty record, which makes them fail instead of reading through a null
    // pointer.
    LabelRecord stored = robot.run([] { return lpRecords ? lpRecords[0] : LabelRecord{}; });
    EXPECT_STREQ(stored.Line[0], "Ann Smith");
    EXPECT_STREQ(stored.Line[1], "1 Main St");
    EXPECT_STREQ(stored.Line[2], "Springfield");
    EXPECT_STREQ(stored.Line[3], "USA");
}

TEST_F(Form, enter_with_an_empty_first_field_stores_nothing) {
    robot.click(field(1));
    robot.type("only a street");
    robot.press(VK_RETURN);
    EXPECT_EQ(records(robot), 0);
    EXPECT_TRUE(list_items().empty());
    // A refused label is not cleared: the text stays for the user to complete.
    EXPECT_EQ(robot.text(field(1)), "only a street");
}

TEST_F(Form, enter_in_any_field_and_ctrl_m_store_like_the_label_form_button) {
    robot.click(field(2));
    robot.type("x");
    // The fields are filled out of order, so that Enter is pressed in field 3, which is empty,
    // while the text sits in fields 0 and 2.
    robot.click(field(0));
    robot.type("Bob");
    robot.click(field(3));
    robot.press(VK_RETURN);
    EXPECT_EQ(list_items(), std::vector<std::string>{"Bob"});

    robot.type("Carol");  // the focus is back in the first field
    // Ctrl+M produces character 13, the same one as Enter.
    robot.press('M', display::MOD_CONTROL);
    EXPECT_EQ(list_items(), (std::vector<std::string>{"Bob", "Carol"}));
    EXPECT_EQ(records(robot), 2);
}

struct TabKey {
    const char* name;
    int vk;
    unsigned modifiers;
};

class TabCycle : public ProgramFixture, public ::testing::WithParamInterface<TabKey> {};

TEST_P(TabCycle, moves_one_field_forward_round_the_form) {
    robot.click(field(0));
    robot.type("a");
    // Steps 1 to 4 expect fields 1, 2, 3 and 0; the remainder by 4 closes the circle. Shift+Tab
    // runs through the same expectations, so it too moves forward, not back.
    for (int step = 1; step <= 4; ++step) {
        robot.press(GetParam().vk, GetParam().modifiers);
        EXPECT_EQ(robot.focus(), field(step % 4)) << "after " << step;
    }
    // The key never reaches the edit control.
    EXPECT_EQ(robot.text(field(0)), "a");
    for (int i = 1; i < 4; ++i) EXPECT_EQ(robot.text(field(i)), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, TabCycle,
                         ::testing::Values(TabKey{"Tab", VK_TAB, 0},
                                           TabKey{"ShiftTab", VK_TAB, display::MOD_SHIFT},
                                           TabKey{"CtrlI", 'I', display::MOD_CONTROL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form, a_double_click_in_the_list_brings_the_label_back_into_the_form) {
    type_label({"Zed", "9 Last Rd", "Omega", "ZZ"});
    type_label({"Amy", "2 First Av", "Alpha", "AA"});
    // Zed is stored first but listed second, so the double click below would bring back the wrong
    // label if list position were taken for order of entry.
    EXPECT_EQ(list_items(), (std::vector<std::string>{"Amy", "Zed"}));

    // A single click selects the item only.
    robot.click(list());
    EXPECT_EQ(form(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(robot.run([] { return int(bSelected); }), 0);

    double_click_item("Zed");
    EXPECT_EQ(form(), (std::vector<std::string>{"Zed", "9 Last Rd", "Omega", "ZZ"}));
    EXPECT_EQ(robot.run([] { return int(bSelected); }), 1);
}

TEST_F(Form, the_list_notifications_answer_one_only_for_a_double_click) {
    type_label({"Amy", "", "", ""});
    HWND hwnd = main_window(), lb = list();
    auto notify = [&](int code) {
        // The 16-bit form of WM_COMMAND: the control's id is in wParam, and lParam holds the
        // list's handle in its low word and the notification code in its high word.
        return robot.run([=] { return SendMessage(hwnd, WM_COMMAND, IDC_LABEL_LIST, MAKELONG(lb, code)); });
    };
    EXPECT_EQ(notify(LBN_SELCHANGE), 0);
    EXPECT_EQ(notify(LBN_SETFOCUS), 0);
    EXPECT_EQ(notify(LBN_KILLFOCUS), 0);
    EXPECT_EQ(robot.run([] { return int(bSelected); }), 0);
    // These notifications are sent without a mouse click, so the item that the double click is
    // about has to be selected first.
    robot.run([lb] { return SendMessage(lb, LB_SETCURSEL, 0, 0); });
    EXPECT_EQ(notify(LBN_DBLCLK), 1);
    EXPECT_EQ(robot.run([] { return int(bSelected); }), 1);
}

}  // namespace
