// Storing the form, selecting labels from the list, and the table's limits.
#include "label_fixture.h"

namespace {

using LabelTable = LabelFixture;

TEST_F(LabelTable, one_enter_stores_the_label_once_and_clears_the_form) {
    type_label({"Ann Archer", "1 Ash Road", "Bath", ""});
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(list_items(), std::vector<std::string>({"Ann Archer"}));
    EXPECT_EQ(form(), std::vector<std::string>({"", "", "", ""}));
    EXPECT_EQ(robot.focus(), field(0));
    EXPECT_EQ(table_bytes(), record({"Ann Archer", "1 Ash Road", "Bath", ""}));
    EXPECT_EQ(selected(), 0);
    // With nothing selected, the current index equals the number of records, which is the place
    // where the next label is appended.
    EXPECT_EQ(current(), 1);
}

// The refusal is checked on both paths of a store: first with no selection, where a record would
// be appended, then with Bea selected, where her record would be replaced.
TEST_F(LabelTable, an_empty_first_field_stores_nothing_with_or_without_a_selection) {
    type_label({"", "2 Elm Street"});
    EXPECT_EQ(records(), 0);
    EXPECT_TRUE(list_items().empty());
    EXPECT_EQ(form(), std::vector<std::string>({"", "2 Elm Street", "", ""}));

    // The refused store left this text in the form. Without clearing it, it could end up in Bea's
    // record, which is expected to have a first line only.
    robot.run([] { SetWindowText(hwndFields[1], ""); return 0; });
    type_label({"Bea"});
    double_click_item("Bea");
    ASSERT_EQ(selected(), 1);
    robot.run([] { SetWindowText(hwndFields[0], ""); return 0; });
    robot.click(field(1));
    robot.type("new second line");
    robot.press(VK_RETURN);
    // The emptied first field neither erases the selected record nor lets the new second line into
    // it, and the selection stays, so the user can still complete the edit.
    EXPECT_EQ(table_bytes(), record({"Bea"}));
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(list_items(), std::vector<std::string>({"Bea"}));
    EXPECT_EQ(form(), std::vector<std::string>({"", "new second line", "", ""}));
}

// SetWindowText is not held to an edit control's typing limit, so each field really holds 50
// characters. The stored line ends with the digit 6 at index 36, and the list shows the same
// shortened text.
TEST_F(LabelTable, a_line_keeps_the_first_37_characters_of_a_longer_field) {
    const std::string longText = "0123456789012345678901234567890123456789ABCDEFGHIJ";  // 50
    robot.run([&] {
        for (int i = 0; i < 4; ++i) SetWindowText(hwndFields[i], longText.c_str());
        return 0;
    });
    robot.click(field(3));
    robot.press(VK_RETURN);
    std::string first = longText.substr(0, 37);
    EXPECT_EQ(table_bytes(), record({first, first, first, first}));
    EXPECT_EQ(list_items(), std::vector<std::string>({first}));
    // The whole field is cleared, not only its first 38 characters, so nothing of it is
    // stored again by the next Enter.
    EXPECT_EQ(form(), std::vector<std::string>({"", "", "", ""}));
    EXPECT_EQ(records(), 1);
}

TEST_F(LabelTable, a_replaced_record_keeps_its_place_and_the_next_store_appends) {
    type_label({"Alpha", "a2"});
    type_label({"Beta", "b2"});
    double_click_item("Alpha");
    EXPECT_EQ(form(), std::vector<std::string>({"Alpha", "a2", "", ""}));
    EXPECT_EQ(current(), 0);
    robot.run([] { SetWindowText(hwndFields[0], "Zulu"); return 0; });
    robot.click(field(0));
    robot.press(VK_RETURN);
    EXPECT_EQ(table_bytes(), record({"Zulu", "a2"}) + record({"Beta", "b2"}));
    // The list is sorted and the table is not: Zulu stays record 0 in the table but moves below
    // Beta in the list.
    EXPECT_EQ(list_items(), std::vector<std::string>({"Beta", "Zulu"}));
    EXPECT_EQ(selected(), 0);
    // After the replacement the index goes to 2, the end of the table, and not to 1, the record
    // after the replaced one; otherwise Gamma would overwrite Beta.
    EXPECT_EQ(current(), 2);
    type_label({"Gamma"});
    EXPECT_EQ(table_bytes(), record({"Zulu", "a2"}) + record({"Beta", "b2"}) + record({"Gamma"}));
}

// The table holds Bob, bob, Bob as records 0, 1 and 2. A double click on either Bob item gives
// record 0, so the second Bob cannot be reached from the list, while bob gives record 1.
TEST_F(LabelTable, equal_first_lines_select_the_first_in_table_order_and_case_tells_apart) {
    type_label({"Bob", "first"});
    type_label({"bob", "lower"});
    type_label({"Bob", "second"});
    std::vector<std::string> items = list_items();
    EXPECT_EQ(std::count(items.begin(), items.end(), "Bob"), 2);
    EXPECT_EQ(std::count(items.begin(), items.end(), "bob"), 1);

    struct Case {
        const char* item;
        int nth;  // which of the equal items
        // Index in the table, which is in order of entry and not in the order of the list.
        int16_t record;
        const char* second;
    };
    for (Case c : {Case{"bob", 0, 1, "lower"}, Case{"Bob", 1, 0, "first"}, Case{"Bob", 0, 0, "first"}}) {
        double_click_exact(c.item, c.nth);
        EXPECT_EQ(selected(), 1) << c.item;
        EXPECT_EQ(current(), c.record) << c.item;
        EXPECT_EQ(form()[1], c.second) << c.item;
    }
}

TEST_F(LabelTable, the_list_sorts_accented_names_beside_their_base_letter) {
    // \xC9 is É in Windows-1252. Plain byte order would give Fred, Zoe, eddy, Émile; the expected
    // order ignores case and places É as an e, so eddy comes before Émile by d before m.
    for (const char* name : {"Zoe", "Fred", "\xC9mile", "eddy"}) type_label({name, "street"});
    EXPECT_EQ(list_items(), (std::vector<std::string>{"eddy", "\xC9mile", "Fred", "Zoe"}));
}

TEST_F(LabelTable, a_double_click_on_no_item_leaves_the_table_unselected) {
    type_label({"Cleo"});
    double_click_item("Cleo");
    ASSERT_EQ(selected(), 1);
    // A real double click would first select an item, so the list's selection is removed and the
    // notification sent by hand, with the window in the low word of lParam and the code in the
    // high word.
    robot.run([] { SendMessage(hwndList, LB_SETCURSEL, WPARAM(-1), 0); return 0; });
    robot.run([] {
        SendMessage(hwndMain, WM_COMMAND, IDC_LABEL_LIST, MAKELONG(WORD(hwndList), LBN_DBLCLK));
        return 0;
    });
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(current(), 1);
}

TEST_F(LabelTable, a_failed_allocation_beeps_and_keeps_the_table_and_the_form) {
    type_label({"Dora"});
    // The count runs on from earlier beeps, so only the difference across the store is tested.
    int beeps = robot.beeps();
    robot.click(field(0));
    robot.type("Eve");
    // Set just before the click, so that the failure meets the allocation made by this store and
    // not one made while typing.
    robot.run([] { kernel::faults::fail(kernel::faults::Operation::Allocate); return 0; });
    robot.click(tool_button(BTN_LABEL));
    EXPECT_EQ(robot.beeps(), beeps + 1);
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(table_bytes(), record({"Dora"}));
    // The block has room for one record more than the table holds: one label gives 2 * 152 = 304
    // bytes, the size it had before the failed store. A record is four lines of 38 bytes, 37
    // characters and the terminator.
    EXPECT_EQ(robot.run([] { return GlobalSize(hRecords); }), 2u * 152);
    EXPECT_EQ(form()[0], "Eve");
    EXPECT_EQ(list_items(), std::vector<std::string>({"Dora"}));
    EXPECT_TRUE(robot.enabled(tool_button(BTN_LABEL)));
}

TEST_F(LabelTable, a_full_table_refuses_the_store_once_and_keeps_the_form) {
    write_file("full.lbl", numbered(430));
    open_file("full.lbl");
    ASSERT_EQ(records(), 430);
    type_label({"One too many"});
    expect_box("Quorvane", "The label table is full: it holds 430 labels, and no more can be added.",
               MB_ICONEXCLAMATION);
    EXPECT_FALSE(box_up());  // the second store of the same Enter showed none
    EXPECT_EQ(records(), 430);
    EXPECT_EQ(form()[0], "One too many");
    // The spare record is there at the limit too: 431 * 152 = 65512 bytes, while one more record
    // would make 65664 and pass 64 KB.
    EXPECT_EQ(robot.run([] { return GlobalSize(hRecords); }), 431u * 152);
}

}  // namespace
