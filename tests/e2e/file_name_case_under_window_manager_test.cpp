// The real program beside two label files whose names differ only in case, under real window
// managers: the Open dialog offers the open file again by its own name, so that Ctrl+O and
// Enter reopen it, and the next save writes that file, never the other.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

// Xlib's macros last: they would rename words of the platform's headers.
#include "desktop_fixture.h"

namespace {

using e2e::run;

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string record(const std::string& first) {
    std::string bytes(152, '\0');
    bytes.replace(0, first.size(), first);
    return bytes;
}

// The file once it holds `text`, or as it is after five seconds.
std::string once_holding(const std::string& path, const std::string& text) {
    std::string bytes;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        bytes = file_bytes(path);
        if (bytes.find(text) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return bytes;
}

class FileNameCaseUnderWindowManager : public e2e::DesktopFixture {
protected:
    FileNameCaseUnderWindowManager() : DesktopFixture("quorvane-name-case", "1024x768x24") {}

    // Ctrl+O, then `typed` (nothing: the name the dialog offers) and Enter.
    void open_with(const std::string& typed) {
        run("xdotool key ctrl+o");
        ::Window open = e2e::wait_for_window("Open", 5);
        ASSERT_NE(open, 0u) << "the Open dialog did not appear";
        ASSERT_TRUE(e2e::wait_for_keyboard(x(), open));
        if (!typed.empty()) run("xdotool type --delay 20 '" + typed + "'");
        run("xdotool key Return");
        ASSERT_TRUE(e2e::wait_until_gone(open));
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
    EXPECT_EQ(once_holding(lower, "Grace Hopper"), record("Ada Lovelace") + record("Grace Hopper"));
    EXPECT_EQ(file_bytes(upper), record("Charles Babbage") + record("Mary Somerville"));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, FileNameCaseUnderWindowManager, ::testing::Values("openbox", "metacity"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
