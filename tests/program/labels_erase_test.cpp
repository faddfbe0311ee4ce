// Erasing the selected label, with and without an open file, and the new table.
#include "label_fixture.h"

namespace {

using kernel::faults::Operation;
using Erasing = LabelFixture;

// One erase: the table starts with `records` numbered labels, and `erased` is the zero-based index
// of the one to remove, which must be below `records`.
struct EraseCase {
    const char* name;
    int records;
    int erased;
};

class ErasedRecord : public LabelFixture, public ::testing::WithParamInterface<EraseCase> {};

// The later records move down by one, the open file is rewritten at once, nothing stays selected.
TEST_P(ErasedRecord, an_erase_closes_the_gap_and_rewrites_the_open_file) {
    // Numbered labels have distinct first lines, so the text double-clicked in the list leads to
    // exactly one index in the table.
    EraseCase c = GetParam();
    write_file("erase.lbl", numbered(c.records));
    open_file("erase.lbl");
    char first[38];
    snprintf(first, sizeof first, "Label %03d", c.erased);
    double_click_item(first);
    ASSERT_EQ(current(), c.erased);
    click_tool(BTN_TRASH);
    // Answering the box with its default OK is what carries out the erase, so everything checked
    // below is the state after it.
    expect_box("Quorvane", std::string("Erase ") + first + "?", MB_ICONEXCLAMATION | MB_OKCANCEL);
    std::string expected = numbered(c.records);
    // For a_middle this cuts 152 bytes at offset 304, leaving records 0, 1 and 3 in 456 bytes.
    // Comparing whole tables also catches a wrong byte in a record that moved.
    expected.erase(size_t(c.erased) * 152, 152);
    EXPECT_EQ(table_bytes(), expected);
    EXPECT_EQ(file_bytes("erase.lbl"), expected);
    EXPECT_EQ(list_items().size(), size_t(c.records - 1));
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(current(), c.records - 1);
    EXPECT_EQ(form(), std::vector<std::string>({"", "", "", ""}));
    // The block holds one slot more than the records left, which equals the count before the
    // erase: 4 records become 3, and the block is 4 * 152 = 608 bytes.
    EXPECT_EQ(robot.run([] { return GlobalSize(hRecords); }), DWORD(c.records) * 152);
}

// The first, middle and last places differ in how many records must move down: 3, 1 and none. The
// only record leaves an empty table, an empty file and a block of one slot.
INSTANTIATE_TEST_SUITE_P(Places, ErasedRecord,
                         ::testing::Values(EraseCase{"the_first", 4, 0}, EraseCase{"a_middle", 4, 2},
                                           EraseCase{"the_last", 4, 3},
                                           EraseCase{"the_only", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Had the selection outlived the erase, storing Three would overwrite a record instead of being
// added after Two.
TEST_F(Erasing, the_next_store_after_an_erase_appends) {
    type_label({"One"});
    type_label({"Two"});
    double_click_item("One");
    choose_menu("Edit", "Erase Label...");
    expect_box("Quorvane", "Erase One?", MB_ICONEXCLAMATION | MB_OKCANCEL);
    type_label({"Three"});
    EXPECT_EQ(table_bytes(), record({"Two"}) + record({"Three"}));
}

// Unlike a confirmed erase, a cancelled one must leave the form filled and the index on record 1,
// so that the user can go on editing the same label.
TEST_F(Erasing, a_cancelled_erase_keeps_the_record_selected_and_in_the_form) {
    write_file("keep.lbl", numbered(3));
    open_file("keep.lbl");
    double_click_item("Label 001");
    click_tool(BTN_TRASH);
    expect_box("Quorvane", "Erase Label 001?", MB_ICONEXCLAMATION | MB_OKCANCEL, "Cancel");
    EXPECT_EQ(table_bytes(), numbered(3));
    EXPECT_EQ(file_bytes("keep.lbl"), numbered(3));
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(form(), std::vector<std::string>({"Label 001", "Street 1", "", ""}));
}

TEST_F(Erasing, the_prompts_name_the_field_for_trash_and_the_stored_line_for_the_menu) {
    type_label({"Stored"});
    double_click_item("Stored");
    // Changing the field without storing it makes the form and the table differ, which shows where
    // each command takes the text of its question from. Both questions are cancelled, so the
    // record survives for the next step.
    robot.run([] { SetWindowText(hwndFields[0], "Edited"); return 0; });
    click_tool(BTN_TRASH);
    expect_box("Quorvane", "Erase Edited?", MB_ICONEXCLAMATION | MB_OKCANCEL, "Cancel");
    choose_menu("Edit", "Erase Label...");
    expect_box("Quorvane", "Erase Stored?", MB_ICONEXCLAMATION | MB_OKCANCEL, "Cancel");
    EXPECT_EQ(records(), 1);

    // An empty first field makes Trash do nothing at all.
    robot.run([] { SetWindowText(hwndFields[0], ""); return 0; });
    // The record is still selected here, so it is the empty field alone that keeps the question
    // from appearing.
    click_tool(BTN_TRASH);
    EXPECT_FALSE(box_up());
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(selected(), 1);
}

TEST_F(Erasing, with_nothing_selected_both_commands_say_so_and_change_nothing) {
    type_label({"Unselected"});
    click_tool(BTN_TRASH);
    // expect_box compares the whole text, so the line break and the trailing space are part of
    // what must match.
    const char* text = "Open a file and/or double click\n on one of the labels in the listbox. ";
    expect_box("Quorvane - No label selected to delete!", text, MB_ICONINFORMATION);
    choose_menu("Edit", "Erase Label...");
    expect_box("Quorvane - No label selected to delete!", text, MB_ICONINFORMATION);
    EXPECT_EQ(table_bytes(), record({"Unselected"}));
}

TEST_F(Erasing, with_no_file_open_an_erase_writes_nothing) {
    type_label({"Alone"});
    type_label({"Pair"});
    double_click_item("Alone");
    // The counter is read after the labels are stored and compared with its value after the erase,
    // so only creates made in between count. It would also show a file that was created and then
    // deleted, which the empty folder cannot.
    int created = robot.run([] { return kernel::faults::calls(Operation::Create); });
    click_tool(BTN_TRASH);
    expect_box("Quorvane", "Erase Alone?", MB_ICONEXCLAMATION | MB_OKCANCEL);
    EXPECT_EQ(table_bytes(), record({"Pair"}));
    EXPECT_EQ(list_items(), std::vector<std::string>({"Pair"}));
    EXPECT_EQ(robot.run([] { return kernel::faults::calls(Operation::Create); }), created);
    EXPECT_TRUE(folder_entries().empty());
}

TEST_F(Erasing, an_erase_whose_block_cannot_shrink_puts_the_table_back) {
    type_label({"First"});
    type_label({"Second"});
    type_label({"Third"});
    double_click_item("First");
    click_tool(BTN_TRASH);
    ASSERT_TRUE(box_up());
    // The failure is armed only once the question is up, so the allocations needed to get there do
    // not meet it and it falls within the confirmed erase.
    robot.run([] { kernel::faults::fail(Operation::Allocate); return 0; });
    int beeps = robot.beeps();
    ASSERT_TRUE(robot.press_message_box_button("OK"));
    // A refused allocation is reported by exactly one beep.
    EXPECT_EQ(robot.beeps(), beeps + 1);
    // First stands at the front, so both other records would have moved down; the comparison
    // proves that they are back in their old order. The block keeps its size for three records and
    // one spare slot, 608 bytes.
    EXPECT_EQ(table_bytes(), record({"First"}) + record({"Second"}) + record({"Third"}));
    EXPECT_EQ(robot.run([] { return GlobalSize(hRecords); }), 4u * 152);
    EXPECT_EQ(list_items().size(), 3u);
}

// The title goes on naming the old file although bFileOpen is 0. The label stored afterwards
// becomes record 0 of the empty table, and the old file must keep its three records through both
// steps.
TEST_F(Erasing, a_new_table_empties_everything_but_the_title) {
    write_file("old.lbl", numbered(3));
    open_file("old.lbl");
    double_click_item("Label 002");
    click_tool(BTN_NEW);
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(current(), 0);
    EXPECT_TRUE(list_items().empty());
    EXPECT_EQ(form(), std::vector<std::string>({"", "", "", ""}));
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("old.lbl")));
    EXPECT_EQ(robot.run([] { return bFileOpen; }), 0);
    EXPECT_TRUE(robot.enabled(tool_button(BTN_NEW)));
    EXPECT_EQ(robot.focus(), field(0));
    type_label({"Fresh"});
    EXPECT_EQ(table_bytes(), record({"Fresh"}));
    EXPECT_EQ(file_bytes("old.lbl"), numbered(3));
}

}  // namespace
