// Saving over what a real file system holds: things planted beside the file, its mode, another
// program changing or saving the same file.
#include <sys/stat.h>

#include <cerrno>

#include "label_fixture.h"

namespace {

using SafeSave = LabelFixture;
namespace fs = std::filesystem;

mode_t mode_of(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

TEST_F(SafeSave, a_link_planted_at_the_old_temporary_name_is_left_alone) {
    write_file("f.LBL", numbered(2));
    write_file("elsewhere", "not the labels");
    fs::create_symlink(path("elsewhere"), path("f.LBL.tmp"));
    open_file("f.LBL");
    type_label({"Third"});
    click_tool(BTN_SAVE);
    EXPECT_FALSE(box_up());
    EXPECT_TRUE(S_ISREG(mode_of(path("f.LBL"))));
    EXPECT_EQ(file_bytes("f.LBL"), numbered(2) + record({"Third"}));
    EXPECT_EQ(file_bytes("elsewhere"), "not the labels");
    EXPECT_TRUE(S_ISLNK(mode_of(path("f.LBL.tmp"))));
    EXPECT_EQ(folder_entries(), (std::vector<std::string>{"elsewhere", "f.LBL", "f.LBL.tmp"}));
}

TEST_F(SafeSave, a_private_file_stays_private_and_a_read_only_one_is_not_replaced) {
    write_file("private.LBL", numbered(1));
    ASSERT_EQ(chmod(path("private.LBL").c_str(), 0600), 0);
    open_file("private.LBL");
    type_label({"Secret"});
    click_tool(BTN_SAVE);
    EXPECT_FALSE(box_up());
    EXPECT_EQ(mode_of(path("private.LBL")) & 07777, 0600u);
    EXPECT_EQ(file_bytes("private.LBL"), numbered(1) + record({"Secret"}));

    write_file("kept.LBL", numbered(3));
    ASSERT_EQ(chmod(path("kept.LBL").c_str(), 0444), 0);
    open_file("kept.LBL");
    type_label({"Refused"});
    click_tool(BTN_SAVE);
    expect_box("Quorvane", "Cannot write " + path("kept.LBL") + "\nThe file is read-only.", MB_ICONEXCLAMATION);
    EXPECT_EQ(file_bytes("kept.LBL"), numbered(3));
    EXPECT_EQ(mode_of(path("kept.LBL")) & 07777, 0444u);
    EXPECT_EQ(records(), 4);
}

// Another program rewrote the file after it was opened here: the save asks; No keeps theirs.
TEST_F(SafeSave, a_file_changed_by_another_program_is_replaced_only_when_the_user_says_so) {
    write_file("shared.LBL", numbered(2));
    open_file("shared.LBL");
    type_label({"Mine"});
    std::string theirs = numbered(5, "Theirs ");
    write_file("shared.LBL", theirs);
    std::string question = path("shared.LBL") + " was changed by another program. Replace it?";

    click_tool(BTN_SAVE);
    expect_box("Quorvane", question, MB_ICONQUESTION | MB_YESNO, "&No");
    EXPECT_FALSE(box_up());
    EXPECT_EQ(file_bytes("shared.LBL"), theirs);

    click_tool(BTN_SAVE);
    expect_box("Quorvane", question, MB_ICONQUESTION | MB_YESNO, "&Yes");
    std::string mine = numbered(2) + record({"Mine"});
    EXPECT_EQ(file_bytes("shared.LBL"), mine);

    // From then on the file is the one saved here: the next save, and an erase, ask nothing.
    type_label({"More"});
    click_tool(BTN_SAVE);
    EXPECT_FALSE(box_up());
    EXPECT_EQ(file_bytes("shared.LBL"), mine + record({"More"}));
    EXPECT_EQ(folder_entries(), std::vector<std::string>({"shared.LBL"}));
}

TEST_F(SafeSave, a_file_another_program_is_saving_is_not_written_and_the_user_is_told) {
    write_file("busy.LBL", numbered(2));
    open_file("busy.LBL");
    type_label({"Waiting"});
    OFSTRUCT of{};
    HFILE other = CreateReplacement(path("busy.LBL").c_str(), &of, 0);  // as another copy would
    ASSERT_NE(other, HFILE_ERROR);
    click_tool(BTN_SAVE);
    expect_box("Quorvane", "Another program is saving " + path("busy.LBL") + ".\nTry again when it has finished.",
               MB_ICONEXCLAMATION);
    EXPECT_EQ(file_bytes("busy.LBL"), numbered(2));
    EXPECT_EQ(_lclose(other), 0);

    click_tool(BTN_SAVE);
    EXPECT_FALSE(box_up());
    EXPECT_EQ(file_bytes("busy.LBL"), numbered(2) + record({"Waiting"}));
}

// Where the file system keeps no locks (NFS without its lock service), the file is saved
// without them, as editors do; a change another program made meanwhile is still asked about.
TEST_F(SafeSave, a_file_on_a_file_system_without_locks_is_saved_and_still_checked_for_changes) {
    write_file("nfs.LBL", numbered(2));
    open_file("nfs.LBL");
    type_label({"Kept"});
    robot.run([] { kernel::faults::fail_with(kernel::faults::Operation::Lock, ENOLCK); return 0; });
    click_tool(BTN_SAVE);
    EXPECT_FALSE(box_up());
    EXPECT_EQ(file_bytes("nfs.LBL"), numbered(2) + record({"Kept"}));

    write_file("nfs.LBL", numbered(1));
    type_label({"Again"});
    robot.run([] { kernel::faults::fail_with(kernel::faults::Operation::Lock, ENOLCK); return 0; });
    click_tool(BTN_SAVE);
    expect_box("Quorvane", path("nfs.LBL") + " was changed by another program. Replace it?", MB_ICONQUESTION | MB_YESNO,
               "No");
    EXPECT_EQ(file_bytes("nfs.LBL"), numbered(1));
}

// A file the program may not open says why, and the table stays the previous one.
TEST_F(SafeSave, a_file_that_exists_but_cannot_be_opened_says_why) {
    write_file("old.LBL", numbered(1));
    write_file("locked.LBL", numbered(3));
    open_file("old.LBL");
    robot.run([] { kernel::faults::fail(kernel::faults::Operation::Open, 1); return 0; });  // after OF_EXIST
    open_file("locked.LBL");
    expect_box("Quorvane", "Cannot read " + path("locked.LBL") + "\nThe disk reported an error.", MB_ICONEXCLAMATION);
    EXPECT_EQ(table_bytes(), numbered(1));
}

}  // namespace
