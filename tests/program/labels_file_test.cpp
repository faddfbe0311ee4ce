// The label file: opening, saving, the title, and what failures of the disk leave behind.
#include "label_fixture.h"

namespace {

using kernel::faults::Operation;
using LabelFile = LabelFixture;

// Joins a file size to the record count it must open as. The count is written out by hand rather
// than worked out in the test, so a wrong division in the program cannot be matched by the same
// one here.
struct OpenCase {
    const char* name;
    size_t bytes;
    int16_t expected;
};

// Cases print as their names: printed byte by byte, their padding would be read unset.
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class OpenedSize : public LabelFixture, public ::testing::WithParamInterface<OpenCase> {};

// Whole records count; a remainder is left out; files past 32,767 bytes still count right.
TEST_P(OpenedSize, a_file_opens_as_its_whole_records) {
    OpenCase c = GetParam();
    // The remainder is filled with x, so a partial record taken in by mistake would show up in the
    // count, the list and the table bytes. For 40,000 bytes this makes 263 numbered records
    // (39,976 bytes) and 24 x's.
    std::string bytes = numbered(int(c.bytes / 152)) + std::string(c.bytes % 152, 'x');
    write_file("sized.lbl", bytes);
    open_file("sized.lbl");
    EXPECT_EQ(records(), c.expected);
    EXPECT_EQ(list_items().size(), size_t(c.expected));
    // Comparing bytes as well as counts catches records that are read in the right number but at
    // shifted offsets. For the empty file both sides are empty strings.
    EXPECT_EQ(table_bytes(), bytes.substr(0, size_t(c.expected) * 152));
    EXPECT_EQ(robot.run([] { return bFileOpen; }), 1);
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("sized.lbl")));
    EXPECT_EQ(robot.focus(), field(0));
    EXPECT_TRUE(robot.enabled(tool_button(BTN_OPEN)));
}

// The sizes sit at the edges: no bytes at all, 8 bytes past one record, and 430 records, which is
// 65,360 bytes and the most the table keeps. The last two sizes are both too large for a signed
// 16-bit number.
INSTANTIATE_TEST_SUITE_P(Sizes, OpenedSize,
                         ::testing::Values(OpenCase{"empty", 0, 0}, OpenCase{"one_and_8", 160, 1},
                                           OpenCase{"ten", 1520, 10},
                                           OpenCase{"forty_thousand", 40000, 263},
                                           OpenCase{"the_limit", 430 * 152, 430}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelFile, the_next_save_of_a_160_byte_file_writes_its_one_record) {
    // One record of 152 bytes and a tail of 8 make the 160 bytes. The tail never enters the table,
    // so the save, which writes the table, shortens the file to 152.
    std::string bytes = record({"Only", "line 2"}) + "12345678";
    write_file("odd.lbl", bytes);
    open_file("odd.lbl");
    click_tool(BTN_SAVE);
    EXPECT_FALSE(window_up("Save As"));
    EXPECT_EQ(file_bytes("odd.lbl"), bytes.substr(0, 152));
    EXPECT_EQ(folder_entries(), std::vector<std::string>({"odd.lbl"}));
}

TEST_F(LabelFile, three_records_saved_over_ten_leave_456_bytes_that_open_as_those_three) {
    write_file("ten.lbl", numbered(10));
    // The labels are typed out of alphabetical order, so that table order (Cy, Ada, Bo) and list
    // order (Ada, Bo, Cy) differ and the checks below can tell one from the other.
    type_label({"Cy", "c"});
    type_label({"Ada", "a"});
    type_label({"Bo", "b"});
    save_as("ten.lbl");
    expect_box("Save As", "ten.lbl already exists. Replace it?", MB_YESNO | MB_ICONEXCLAMATION, "&Yes");
    std::string three = record({"Cy", "c"}) + record({"Ada", "a"}) + record({"Bo", "b"});
    // Ten records took 1,520 bytes and three take 456. If the new bytes were only laid over the
    // old file, 1,064 bytes would remain behind them and the file would still open as ten records.
    EXPECT_EQ(file_bytes("ten.lbl"), three);
    // New empties the table first, so the records compared below can only have come from the file.
    click_tool(BTN_NEW);
    open_file("ten.lbl");
    EXPECT_EQ(table_bytes(), three);
    EXPECT_EQ(list_items(), std::vector<std::string>({"Ada", "Bo", "Cy"}));
}

TEST_F(LabelFile, an_empty_table_saves_as_an_empty_file) {
    save_as("new.lbl");
    EXPECT_EQ(folder_entries(), std::vector<std::string>({"new.lbl"}));
    EXPECT_EQ(file_bytes("new.lbl"), "");
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("new.lbl")));
}

TEST_F(LabelFile, two_hundred_and_fifteen_records_come_back_in_table_order_and_sorted_in_the_list) {
    std::string bytes;
    std::vector<std::string> names;
    for (int i = 0; i < 215; ++i) {
        // 73 and 215 share no factor, so the 215 names are all different but out of order: i = 0,
        // 1, 2, 3 gives N0, N73, N146, N4. A table that had been sorted on the way in or out would
        // therefore not match the file's bytes.
        std::string name = "N" + std::to_string((i * 73) % 215);
        names.push_back(name);
        bytes += record({name, "street " + std::to_string(i), "town", "zip"});
    }
    write_file("many.lbl", bytes);
    open_file("many.lbl");
    click_tool(BTN_SAVE);
    EXPECT_EQ(file_bytes("many.lbl"), bytes);
    click_tool(BTN_NEW);
    open_file("many.lbl");
    EXPECT_EQ(table_bytes(), bytes);
    std::vector<std::string> items = list_items();
    // The list is checked with lstrcmpi, which ignores case, and not with the bytewise order of
    // std::string.
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpi(a.c_str(), b.c_str()) < 0;
    }));
    // Order has been checked by now. Sorting both sides the same way leaves only the question
    // whether each name is there exactly once.
    std::sort(names.begin(), names.end());
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, names);
}

TEST_F(LabelFile, after_open_save_asks_nothing_and_after_new_it_asks_every_time) {
    write_file("kept.lbl", numbered(2));
    open_file("kept.lbl");
    type_label({"Third"});
    click_tool(BTN_SAVE);
    EXPECT_FALSE(window_up("Save As"));
    EXPECT_EQ(file_bytes("kept.lbl"), numbered(2) + record({"Third"}));
    EXPECT_TRUE(robot.enabled(tool_button(BTN_SAVE)));

    click_tool(BTN_NEW);
    // New leaves the old path in the title although Save no longer writes to it, so the title
    // alone does not tell where a save will go.
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("kept.lbl")));
    // Two rounds are needed: the second shows that saving under a name after New does not make
    // that file the current one, as the dialog comes up again with an empty name box. The table is
    // empty, so both files are too.
    for (const char* name : {"first.lbl", "second.lbl"}) {
        click_tool(BTN_SAVE);
        HWND dialog = wait_window("Save As");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(robot.text(name_box(dialog)), "");
        answer_dialog("Save As", path(name));
        EXPECT_EQ(file_bytes(name), "");
    }
    // The title went on naming this file after New, so this confirms that neither empty save
    // reached it.
    EXPECT_EQ(file_bytes("kept.lbl"), numbered(2) + record({"Third"}));
}

TEST_F(LabelFile, the_title_shows_the_path_in_capitals_and_the_next_open_dialog_the_real_name) {
    write_file("mixed.lbl", numbered(1));
    open_file("mixed.lbl");
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("mixed.lbl")));
    click_tool(BTN_OPEN);
    HWND dialog = wait_window("Open");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(robot.text(name_box(dialog)), path("mixed.lbl"));
    // Return accepts the offered path unchanged. File names here are case-sensitive, so offering
    // the capitals from the title would name a file that does not exist.
    robot.press(VK_RETURN);
    EXPECT_FALSE(window_up("Open"));
    EXPECT_EQ(records(), 1);
    type_label({"Second"});
    click_tool(BTN_SAVE);
    EXPECT_EQ(file_bytes("mixed.lbl"), numbered(1) + record({"Second"}));
    // A save that used the title's spelling would have left a second file, named in capitals, in
    // the folder.
    EXPECT_EQ(folder_entries(), std::vector<std::string>({"mixed.lbl"}));
}

// Two files whose names differ only in case: the one open is the one the Open dialog offers
// again, and the one Save and Save As write, whatever the title shows.
TEST_F(LabelFile, beside_a_file_named_in_other_case_the_open_one_is_reopened_and_saved) {
    // The two files hold different numbers of labels, one and three, so the record count alone
    // tells which was opened.
    write_file("abc.LBL", numbered(1));
    write_file("ABC.LBL", numbered(3));
    open_file("abc.LBL");
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("abc.LBL")));
    robot.press('O', display::MOD_CONTROL);
    HWND dialog = wait_window("Open");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(robot.text(name_box(dialog)), path("abc.LBL"));
    robot.press(VK_RETURN);
    EXPECT_FALSE(window_up("Open"));
    EXPECT_EQ(records(), 1) << "ABC.LBL, of 3 labels, was opened instead";
    type_label({"Second"});
    robot.press('S', display::MOD_CONTROL);
    EXPECT_EQ(file_bytes("abc.LBL"), numbered(1) + record({"Second"}));
    EXPECT_EQ(file_bytes("ABC.LBL"), numbered(3));
    robot.press('S', display::MOD_CONTROL | display::MOD_SHIFT);
    dialog = wait_window("Save As");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(robot.text(name_box(dialog)), path("abc.LBL"));
}

TEST_F(LabelFile, a_long_path_is_shortened_in_the_middle_of_the_title) {
    std::string deep = folder;
    for (int i = 0; i < 6; ++i) {
        // Each round adds 26 characters, so the six folders alone make 156, more than the whole
        // title may hold.
        deep += "/folder-with-a-long-name-" + std::to_string(i);
        std::filesystem::create_directory(deep);
    }
    std::string file = deep + "/labels.lbl";
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the dialog opens it.
    std::ofstream(file, std::ios::binary) << numbered(1);
    click_tool(BTN_OPEN);
    answer_dialog("Open", file);
    EXPECT_EQ(records(), 1);
    std::string title = robot.text(main_window());
    // The title is cut to exactly 127 characters. The start of the path and the file name both
    // survive, and the dots stand for what was dropped between them.
    EXPECT_EQ(title.size(), 127u);
    EXPECT_EQ(title.rfind("Quorvane - /TMP/", 0), 0u);
    EXPECT_NE(title.find("..."), std::string::npos);
    EXPECT_EQ(title.substr(title.size() - 11), "/LABELS.LBL");
}

TEST_F(LabelFile, the_open_dialog_refuses_a_missing_file_and_the_save_dialog_creates_one) {
    click_tool(BTN_OPEN);
    answer_dialog("Open", path("missing.lbl"));
    expect_box("Open", path("missing.lbl") + "\nThis file does not exist. Check the file name and try again.",
               MB_OK | MB_ICONEXCLAMATION);
    // The refusal comes from the dialog itself, which stays up for another name. It has to be
    // cancelled before the test can go on.
    EXPECT_TRUE(window_up("Open"));
    press_button(wait_window("Open"), "Cancel");
    EXPECT_FALSE(window_up("Open"));
    EXPECT_EQ(robot.text(main_window()), "Quorvane");

    type_label({"Fresh"});
    save_as("missing.lbl");
    EXPECT_EQ(file_bytes("missing.lbl"), record({"Fresh"}));
}

TEST_F(LabelFile, a_file_read_in_part_is_reported_and_the_table_stays_the_old_one) {
    write_file("old.lbl", numbered(2));
    write_file("broken.lbl", numbered(5));
    open_file("old.lbl");
    // The fault is set after old.lbl has been opened, so it strikes the read of broken.lbl and
    // leaves a loaded table for the failure to spare.
    robot.run([] { kernel::faults::fail(Operation::Read); return 0; });
    open_file("broken.lbl");
    expect_box("Quorvane", "Cannot read " + path("broken.lbl"), MB_ICONEXCLAMATION);
    EXPECT_EQ(table_bytes(), numbered(2));
    EXPECT_EQ(list_items().size(), 2u);
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("old.lbl")));
    // A label is added so that the save has something new to write: it must land in old.lbl, which
    // shows that the failed open did not change the current file.
    type_label({"Added"});
    click_tool(BTN_SAVE);
    EXPECT_EQ(file_bytes("old.lbl"), numbered(2) + record({"Added"}));
    EXPECT_EQ(file_bytes("broken.lbl"), numbered(5));
}

TEST_F(LabelFile, a_file_of_more_than_430_records_opens_430_and_is_not_written_back) {
    write_file("huge.lbl", numbered(500));
    open_file("huge.lbl");
    expect_box("Quorvane",
               "The file holds 500 labels; the first 430 were read, as many as the table can keep.\n"
               "Save asks for a file name, so that this file keeps all its labels.",
               MB_ICONEXCLAMATION);
    EXPECT_EQ(records(), 430);
    EXPECT_EQ(table_bytes(), numbered(430));
    // Writing the table back would cut the file from 500 labels to 430, so Save asks for a name
    // even though the file was opened.
    click_tool(BTN_SAVE);
    HWND dialog = wait_window("Save As");
    ASSERT_TRUE(dialog);
    press_button(dialog, "Cancel");
    EXPECT_EQ(file_bytes("huge.lbl"), numbered(500));
}

TEST_F(LabelFile, a_line_without_its_nul_shows_and_keeps_37_characters) {
    std::string bytes = record({"", "second"});
    // Bytes 0 to 37 are the whole first line, and filling them all leaves no room for a NUL. A
    // reader that looked for one would run on into "second", which starts at byte 38.
    bytes.replace(0, 38, std::string(38, 'w'));
    write_file("raw.lbl", bytes);
    open_file("raw.lbl");
    EXPECT_EQ(list_items(), std::vector<std::string>({std::string(37, 'w')}));
    double_click_exact(std::string(37, 'w'));
    EXPECT_EQ(form(), std::vector<std::string>({std::string(37, 'w'), "second", "", ""}));
}

// Pairs a step of saving that is made to fail with the ending of the message the user must see.
struct SaveFault {
    const char* name;
    Operation operation;
    const char* told;  // after the file's path
};

void PrintTo(const SaveFault& f, std::ostream* out) { *out << f.name; }

class FailedSave : public LabelFixture, public ::testing::WithParamInterface<SaveFault> {};

// The old file stays whole, no temporary file is left, and the user is told why.
TEST_P(FailedSave, a_failed_save_leaves_the_previous_file_as_it_was) {
    write_file("safe.lbl", numbered(4));
    open_file("safe.lbl");
    type_label({"Unsaved"});
    robot.run([op = GetParam().operation] { kernel::faults::fail(op); return 0; });
    click_tool(BTN_SAVE);
    std::string told = GetParam().told;
    // The first character of the ending picks the sentence. Only the lock case begins with a full
    // stop, giving "Another program is saving <path>." and the advice to try again; the others
    // begin with a line break and follow "Cannot write <path>".
    expect_box("Quorvane", told[0] == '.' ? "Another program is saving " + path("safe.lbl") + told
                                          : "Cannot write " + path("safe.lbl") + told,
               MB_ICONEXCLAMATION);
    EXPECT_EQ(file_bytes("safe.lbl"), numbered(4));
    EXPECT_EQ(folder_entries(), std::vector<std::string>({"safe.lbl"}));
    // The four records from the file and the one typed are still in the table, and Save stays
    // enabled, so the user can try again.
    EXPECT_EQ(records(), 5);
    EXPECT_TRUE(robot.enabled(tool_button(BTN_SAVE)));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedSave,
    ::testing::Values(SaveFault{"write", Operation::Write, "\nThe disk is full."},
                      SaveFault{"rename", Operation::Rename, "\nThe disk reported an error."},
                      SaveFault{"create", Operation::Create, "\nThe disk reported an error."},
                      SaveFault{"flush", Operation::Flush, "\nThe disk reported an error."},
                      SaveFault{"mode", Operation::Attributes, "\nThe disk reported an error."},
                      SaveFault{"lock", Operation::Lock, ".\nTry again when it has finished."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
