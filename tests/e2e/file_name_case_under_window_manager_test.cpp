// The real program beside two label files whose names differ only in case, under real window
// managers: the Open dialog offers the open file again by its own name, so that Ctrl+O and
// Enter reopen it, and the next save writes that file, never the other.
#include <gtest/gtest.h>

#include <string>

// Xlib's macros last: they would rename words of the platform's headers.
#include "desktop_fixture.h"
#include "written_files.h"

namespace {

using e2e::file_bytes;
using e2e::run;

std::string record(const std::string& first) {
    std::string bytes(152, '\0');
    bytes.replace(0, first.size(), first);
    return bytes;
}

class FileNameCaseUnderWindowManager : public e2e::DesktopFixture {
protected:
    FileNameCaseUnderWindowManager() : DesktopFixture("quorvane-name-case", "1024x768x24") {}

    // Ctrl+O, then `typed` (nothing: the name the dialog offers) and Enter.
    void open_with(const std::string& typed) {
        run("xdotool key ctrl+o");
        answer_file_dialog("Open", typed);
    }
};

TEST_P(FileNameCaseUnderWindowManager, ctrl_o_and_enter_reopen_the_open_file_not_the_one_in_capitals) {
    std::string lower = folder.file("abc.LBL", record("Ada Lovelace"));
    std::string upper = folder.file("ABC.LBL", record("Charles Babbage") + record("Mary Somerville"));
    start_program();
    ASSERT_FALSE(HasFatalFailure());
    open_with("abc.LBL");
    ASSERT_FALSE(HasFatalFailure());
    open_with("");
    ASSERT_FALSE(HasFatalFailure());
    // Whatever is open now takes the next label and Save writes it there.
    run("xdotool type --delay 20 'Grace Hopper' && xdotool key Return && xdotool key ctrl+s");
    EXPECT_EQ(e2e::once_holding(lower, "Grace Hopper"), record("Ada Lovelace") + record("Grace Hopper"));
    EXPECT_EQ(file_bytes(upper), record("Charles Babbage") + record("Mary Somerville"));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, FileNameCaseUnderWindowManager, ::testing::Values("openbox", "metacity"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
