// quorvane FILE: the window starts with FILE open, as the Open command would open it.
#include <unistd.h>

#include "../temp_folder.h"
#include "labels/labels.h"
#include "program_fixture.h"

namespace {

class StartWithFile : public ProgramFixture {
protected:
    StartWithFile() : ProgramFixture(640, 480, 0, false) {}
    TempFolder folder{"quorvane-command-line"};

    // Runs WinMain with commandLine as its argument. The file and the current folder must be set
    // up before this call, since the name is looked up during the start.
    void start_with(const std::string& commandLine) {
        InstallResources(&ProgramResources());
        robot.start([commandLine] {
            // WinMain takes a writable string and the captured one is const here; this copy lives
            // as long as WinMain runs.
            std::string line = commandLine;
            return WinMain(robot::program_instance(), HINSTANCE(), line.data(), SW_SHOWNORMAL);
        });
    }
    // Builds a zero-filled record of 152 bytes, with first at byte 0 and second at byte 38. Keep
    // first under 38 bytes so that a zero follows it. Two records joined make 304 bytes.
    static std::string record(const std::string& first, const std::string& second) {
        std::string bytes(152, '\0');
        bytes.replace(0, first.size(), first);
        bytes.replace(38, second.size(), second);
        return bytes;
    }
};

TEST_F(StartWithFile, a_file_named_in_the_folder_opens_with_its_labels_and_its_name_in_the_title) {
    // Zoe is stored first, yet the list is expected as Anna, Zoe: sorted, not in file order.
    folder.file("xmas.LBL", record("Zoe", "Elm Rd") + record("Anna", "Main St"));
    ASSERT_EQ(chdir(folder.path.c_str()), 0);
    start_with("xmas.LBL");
    std::string upper = folder.at("XMAS.LBL");
    // The title shows the folders in upper case too, not just the file's name.
    for (char& c : upper) c = char(toupper((unsigned char)c));
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper);
    EXPECT_EQ(list_items(), (std::vector<std::string>{"Anna", "Zoe"}));
    EXPECT_EQ(robot.run([] { return bFileOpen; }), 1) << "Save writes it back without a dialog";
}

// The title and the cancel dialog name the file by its whole path, and it stays the file saved
// to whatever the current folder becomes.
TEST_F(StartWithFile, a_relative_name_is_made_whole_and_keeps_its_case) {
    std::filesystem::create_directories(folder.at("abs"));
    std::filesystem::create_directories(folder.at("one/two"));
    folder.file("abs/a.LBL", record("Anna", ""));
    ASSERT_EQ(chdir(folder.at("one/two").c_str()), 0);
    // Two steps up from one/two lead back to the temporary folder, so this names abs/a.LBL once
    // the dots are resolved.
    start_with("../../abs/./a.LBL");
    EXPECT_EQ(list_items(), (std::vector<std::string>{"Anna"}));
    std::string whole = folder.at("abs/a.LBL"), upper = whole;
    for (char& c : upper) c = char(toupper((unsigned char)c));
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper);
    EXPECT_EQ(robot.run([] { return std::string(szFilePath); }), whole);
    EXPECT_EQ(robot.run([] { return std::string(szFileName); }), upper);
}

TEST_F(StartWithFile, a_quoted_path_with_blanks_opens) {
    std::string path = folder.file("my labels.LBL", record("Anna", ""));
    // The quotes hold the blank inside one name and must not show up in the title.
    start_with("\"" + path + "\"");
    EXPECT_EQ(list_items(), (std::vector<std::string>{"Anna"}));
    std::string upper = path;
    for (char& c : upper) c = char(toupper((unsigned char)c));
    EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper);
}

TEST_F(StartWithFile, a_file_that_is_not_there_is_reported_as_open_reports_it) {
    start_with("\"" + folder.at("gone.LBL") + "\"");
    robot::Robot::MessageBoxView box = robot.message_box();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.text, "File not found!");
    EXPECT_EQ(box.caption, "Quorvane");
    // After OK the program carries on with no file: a bare title and an empty list.
    ASSERT_TRUE(robot.press_message_box_button("OK"));
    EXPECT_EQ(robot.text(main_window()), "Quorvane");
    EXPECT_EQ(list_items(), std::vector<std::string>{});
}

}  // namespace
