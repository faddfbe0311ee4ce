// The file and print dialogs are dialogs of the dialog manager: its keyboard works in them,
// and an owner is left enabled or disabled as it was found.
#include <commdlg.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "../../temp_folder.h"
#include "robot/robot.h"

namespace {

constexpr WORD showOpen = 600, showPrint = 601;
constexpr int idName = 1152, idFolder = 1088, idFolders = 1121;

// Carries the settings into owner_procedure and its results back out, as a window procedure has no
// parameter of its own for them. The tests read the results through robot.run.
struct Seen {
    std::string folder;  // where the Open dialog starts
    bool disable_owner = false;
    // Neither TRUE nor FALSE, so a dialog that never returned cannot pass for a cancelled one.
    BOOL result = -1;
    char path[260] = "";
    bool owner_enabled_after = false;
};
Seen seen;

LRESULT owner_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (wParam != showOpen && wParam != showPrint) return 0;
        // This comes before the dialog opens, so that the dialog finds its owner already disabled
        // and has to leave it so.
        if (seen.disable_owner) EnableWindow(hwnd, FALSE);
        if (wParam == showOpen) {
            OPENFILENAME ofn{};
            ofn.lStructSize = sizeof ofn;
            ofn.hwndOwner = hwnd;
            // The list of names and patterns ends at an empty string, which the literal's own
            // final null supplies after the written one.
            ofn.lpstrFilter = "All Files (*.*)\0*.*\0";
            ofn.lpstrFile = seen.path;
            ofn.nMaxFile = sizeof seen.path;
            ofn.lpstrInitialDir = seen.folder.c_str();
            seen.result = GetOpenFileName(&ofn);
        } else {
            PRINTDLG pd{};
            pd.lStructSize = sizeof pd;
            pd.hwndOwner = hwnd;
            seen.result = PrintDlg(&pd);
        }
        // Both dialog calls return only when their dialog has closed, so this is the state in
        // which the dialog left the owner.
        seen.owner_enabled_after = IsWindowEnabled(hwnd);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

struct DialogOwner {
    robot::Robot robot;
    HWND owner;

    explicit DialogOwner(const std::string& folder = "/", bool disableOwner = false) {
        // `seen` is shared by all tests here, so what an earlier one left is cleared, and the
        // settings are in place before the program starts.
        seen = Seen{};
        seen.folder = folder;
        seen.disable_owner = disableOwner;
        robot.start([] {
            WNDCLASS wc{};
            wc.lpfnWndProc = owner_procedure;
            wc.hInstance = robot::program_instance();
            wc.lpszClassName = "CommonDialogOwner";
            RegisterClass(&wc);
            HWND w = CreateWindow("CommonDialogOwner", "Owner", WS_OVERLAPPEDWINDOW, 30, 20, 500,
                                  360, HWND(), HMENU(), robot::program_instance(), nullptr);
            ShowWindow(w, SW_SHOWNORMAL);
            return robot::message_loop();
        });
        owner = robot.find_window("CommonDialogOwner");
    }

    HWND show(WORD which, const char* caption) {
        // Posted, not sent: owner_procedure stays inside the dialog call until the dialog closes,
        // and a sent message would hold up the test that has to press the keys.
        robot.run([&] { return PostMessage(owner, WM_COMMAND, which, 0); });
        robot.idle();
        HWND dialog = robot.find_window(nullptr, caption);
        // If the search comes back with the owner itself, the null result makes the test stop at
        // its ASSERT_TRUE instead of sending keys to the wrong window.
        return dialog != owner ? dialog : HWND();
    }
    BOOL result() { return robot.run([] { return seen.result; }); }
};

struct OwnerCase {
    const char* name;
    WORD which;
    const char* caption;
    bool disabled_before;
};

class OwnerOfCommonDialog : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(OwnerOfCommonDialog, is_disabled_while_it_runs_and_left_as_it_was_found) {
    DialogOwner p("/", GetParam().disabled_before);
    HWND dialog = p.show(GetParam().which, GetParam().caption);
    ASSERT_TRUE(dialog);
    // Holds in all four cases: the owner was disabled either by the dialog or by owner_procedure
    // before it.
    EXPECT_FALSE(p.robot.enabled(p.owner));
    EXPECT_EQ(p.robot.active_window(), dialog);
    p.robot.press(VK_ESCAPE);
    EXPECT_FALSE(p.robot.exists(dialog));
    EXPECT_EQ(p.result(), FALSE);
    // The first check is of the moment the dialog call returned, the second of the owner as it is
    // now, after the message was handled.
    EXPECT_EQ(p.robot.run([] { return seen.owner_enabled_after; }), !GetParam().disabled_before);
    EXPECT_EQ(p.robot.enabled(p.owner), !GetParam().disabled_before);
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnerOfCommonDialog,
                         ::testing::Values(OwnerCase{"open", showOpen, "Open", false},
                                           OwnerCase{"open_disabled_owner", showOpen, "Open", true},
                                           OwnerCase{"print", showPrint, "Print", false},
                                           OwnerCase{"print_disabled_owner", showPrint, "Print", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileDialogKeys, enter_enters_the_folder_chosen_in_the_list_and_on_cancel_cancels) {
    TempFolder temp("quorvane-dialog");
    std::filesystem::create_directory(temp.at("inner"));
    DialogOwner p(temp.path);
    HWND dialog = p.show(showOpen, "Open");
    ASSERT_TRUE(dialog);
    HWND folders = p.robot.find_child(dialog, idFolders);
    EXPECT_EQ(p.robot.focus(), p.robot.find_child(dialog, idName));
    p.robot.press(VK_TAB);  // the list of files
    p.robot.press(VK_TAB);
    ASSERT_EQ(p.robot.focus(), folders);
    p.robot.press(VK_DOWN);  // from ".." to "inner"
    p.robot.press(VK_DOWN);
    // With the list of folders in focus, Enter opens the chosen folder and must not close the
    // dialog as OK would.
    p.robot.press(VK_RETURN);
    EXPECT_TRUE(p.robot.exists(dialog));
    // The folder shown is the one entered; where it is too long for its place, its start gives
    // way to "...".
    std::string shown = p.robot.text(p.robot.find_child(dialog, idFolder));
    std::string inner = temp.at("inner");
    // Dropping three characters removes the dots but keeps the slash: ".../x/inner" is held as
    // "/x/inner" against the end of the full path.
    EXPECT_TRUE(shown == inner || (shown.starts_with(".../") && inner.ends_with(shown.substr(3)))) << shown;

    p.robot.press(VK_TAB);  // the list of types
    p.robot.press(VK_TAB);  // OK
    p.robot.press(VK_TAB);  // Cancel
    // Enter acts on the button in focus, so here it cancels and the result is FALSE.
    p.robot.press(VK_RETURN);
    EXPECT_FALSE(p.robot.exists(dialog));
    EXPECT_EQ(p.result(), FALSE);
    // Neither entering a folder nor cancelling may write to the caller's path buffer, which still
    // holds the empty text it started with.
    EXPECT_STREQ(p.robot.run([] { return std::string(seen.path); }).c_str(), "");
}

// A process that exits while a common dialog runs: the program's thread leaves the dialog
// only after the exit has destroyed what was made static after the robot, which must not
// include what the dialog still uses on its way out.
TEST(CommonDialogAtExit, a_process_that_exits_while_a_dialog_runs_exits_cleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (auto [which, caption] : {std::pair{showOpen, "Open"}, std::pair{showPrint, "Print"}}) {
        EXPECT_EXIT(
            {
                static DialogOwner* owner = nullptr;
                static DialogOwner instance("/");  // destroyed by the exit, as a program's statics are
                owner = &instance;
                if (!owner->show(which, caption)) std::_Exit(3);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << caption;
    }
}

}  // namespace
