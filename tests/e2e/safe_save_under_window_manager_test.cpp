// The real program saving over files that are already there, under real window managers: the
// Save dialog asks before replacing, a symbolic link beside the file is never followed, the
// file keeps its mode, and a read-only file is left as it was with a message to the user.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>


// Xlib's macros last: they would rename words of the platform's headers.
#include "desktop_fixture.h"
#include "written_files.h"

namespace {

using e2e::file_bytes;
using e2e::run;

void write_bytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A file already in the folder when the table is saved over it.
struct SaveCase {
    const char* name;
    mode_t mode;
    bool linkBeside;  // f.LBL.tmp is a symbolic link to a file in another folder
    bool replaced;    // the save takes the file's place, or is refused with a message
};

const SaveCase cases[] = {
    {"link_beside_is_not_followed", 0644, true, true},
    {"private_file_stays_private", 0600, false, true},
    {"read_only_file_is_kept", 0444, false, false},
};

const char* const kOld = "the old table";
const char* const kElsewhere = "another program's file";

class SafeSaveUnderWindowManager : public e2e::DesktopFixture {
protected:
    SafeSaveUnderWindowManager() : DesktopFixture("quorvane-safe-save", "1024x768x24") {}

    void SetUp() override {
        // Labels left unsaved when a case ends are kept for recovery in the test's own folder.
        setenv("XDG_STATE_HOME", folder.at("state").c_str(), 1);
        DesktopFixture::SetUp();
    }
};

TEST_P(SafeSaveUnderWindowManager, saving_over_a_file_keeps_what_the_file_system_holds_around_it) {
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string here = folder.at(c.name), elsewhere = folder.at(std::string(c.name) + "-elsewhere");
        ASSERT_EQ(mkdir(here.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
        std::string file = here + "/f.LBL", target = elsewhere + "/target";
        write_bytes(file, kOld);
        ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
        if (c.linkBeside) {
            write_bytes(target, kElsewhere);
            ASSERT_EQ(symlink(target.c_str(), (file + ".tmp").c_str()), 0);
        }

        start_program(here);
        ASSERT_FALSE(HasFatalFailure());
        store_label("Grace Hopper", "1 Compiler Lane");
        run("xdotool key ctrl+s");

        ::Window save = e2e::wait_for_window("Save As");
        ASSERT_NE(save, 0u);
        ASSERT_TRUE(e2e::wait_for_keyboard(x(), save));
        run("xdotool type --delay 20 'f.LBL' && xdotool key Return");
        ::Window question = wait_for_owned_by(save);
        ASSERT_NE(question, 0u) << "no question before replacing f.LBL";
        ASSERT_TRUE(e2e::wait_for_keyboard(x(), question));
        run("xdotool key y");
        ASSERT_TRUE(e2e::wait_until_gone(save));

        struct stat after {};
        if (c.replaced) {
            std::string saved = e2e::once_holding(file, "Grace Hopper");
            EXPECT_NE(saved.find("1 Compiler Lane"), std::string::npos);
            ASSERT_EQ(lstat(file.c_str(), &after), 0);
            EXPECT_TRUE(S_ISREG(after.st_mode));
        } else {
            ::Window refusal = wait_for_owned_by(main);
            ASSERT_NE(refusal, 0u) << "the user was not told the file is read-only";
            ASSERT_TRUE(e2e::wait_for_keyboard(x(), refusal));
            run("xdotool key Return");
            EXPECT_TRUE(e2e::wait_until_gone(refusal));
            EXPECT_EQ(file_bytes(file), kOld);
            ASSERT_EQ(lstat(file.c_str(), &after), 0);
        }
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        if (c.linkBeside) {
            struct stat link {};
            ASSERT_EQ(lstat((file + ".tmp").c_str(), &link), 0);
            EXPECT_TRUE(S_ISLNK(link.st_mode));
            EXPECT_EQ(file_bytes(target), kElsewhere);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, SafeSaveUnderWindowManager, ::testing::Values("openbox", "metacity"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
