// What the platform tells a screen reader's watcher as windows and controls change: every
// hook, in order, as the user's and the program's actions reach it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "harness.h"
#include "robot/robot.h"
#include "user/access_hooks.h"

namespace {

using harness::child;

constexpr int FIELD = 101, LIST = 102;

// Each hook as a word and the window it names, on the program's thread.
struct Recorder : user::AccessWatcher {
    std::vector<std::pair<std::string, HWND>> heard;
    void created(HWND h) override { heard.push_back({"created", h}); }
    void destroying(HWND h) override { heard.push_back({"destroying", h}); }
    void focused(HWND h) override { heard.push_back({"focused", h}); }
    void activated(HWND h) override { heard.push_back({"activated", h}); }
    void renamed(HWND h) override { heard.push_back({"renamed", h}); }
    void shown(HWND h) override { heard.push_back({"shown", h}); }
    void changed(HWND h) override { heard.push_back({"changed", h}); }
    void menu_selected(HWND owner, UINT, UINT, HMENU) override { heard.push_back({"menu", owner}); }
    int count(const std::string& what, HWND h) const {
        int n = 0;
        for (auto& [w, hwnd] : heard) n += w == what && hwnd == h;
        return n;
    }
};

Recorder recorder;

HWND field_and_list(robot::Robot& robot) {
    HWND host = harness::start(robot, [](HWND host) {
        child(host, "edit", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 10, 10, 200, 24, FIELD);
        child(host, "listbox", "", WS_BORDER | LBS_NOTIFY | LBS_SORT, 10, 50, 200, 100, LIST);
    });
    robot.run([] {
        user::watch_access(&recorder);
        return 0;
    });
    return host;
}

TEST(AccessHooks, typing_moving_and_picking_reach_the_watcher) {
    robot::Robot robot;
    HWND host = field_and_list(robot);
    HWND field = robot.find_child(host, FIELD), list = robot.find_child(host, LIST);
    robot.click(field);
    robot.type("abc");
    robot.press(VK_LEFT);
    robot.run([&] {
        SendMessage(list, LB_ADDSTRING, 0, PTR_LPARAM("one"));
        SendMessage(list, LB_ADDSTRING, 0, PTR_LPARAM("two"));
        SetWindowText(host, "Renamed");
        SetAccessibleName(field, "Line 1");
        return 0;
    });
    robot.click(list);
    robot.press(VK_DOWN);
    robot.run([&] {
        EXPECT_EQ(recorder.count("focused", field), 1);
        // Each character typed and the caret's move: the text or the caret changed each time.
        EXPECT_GE(recorder.count("changed", field), 4);
        // Two items added, and each change of the selection the list told its parent of.
        int picked = 0;
        for (const harness::Note& n : harness::notes) picked += n.id == LIST && n.code == LBN_SELCHANGE;
        EXPECT_GE(picked, 1);
        EXPECT_EQ(recorder.count("changed", list), 2 + picked);
        EXPECT_EQ(recorder.count("renamed", host), 1);
        EXPECT_EQ(recorder.count("renamed", field), 1);
        EXPECT_EQ(recorder.count("focused", list), 1);
        const std::string* name = user::accessible_name(field);
        EXPECT_TRUE(name && *name == "Line 1");
        return 0;
    });
}

TEST(AccessHooks, a_window_made_shown_and_destroyed_is_told_and_its_name_goes_with_it) {
    robot::Robot robot;
    HWND host = field_and_list(robot);
    HWND made = robot.run([&] {
        HWND h = child(host, "button", "Press", BS_PUSHBUTTON, 10, 160, 80, 24, 103);
        SetAccessibleName(h, "Press me");
        ShowWindow(h, SW_HIDE);
        DestroyWindow(h);
        return h;
    });
    robot.run([&] {
        std::vector<std::string> told;
        for (auto& [what, h] : recorder.heard)
            if (h == made) told.push_back(what);
        EXPECT_EQ(told, (std::vector<std::string>{"created", "shown", "renamed", "shown", "destroying"}));
        EXPECT_EQ(user::accessible_name(made), nullptr);
        // Unchanged names and names of windows that are gone tell nothing.
        size_t before = recorder.heard.size();
        SetAccessibleName(made, "Gone");
        EXPECT_EQ(recorder.heard.size(), before);
        user::watch_access(nullptr);
        return 0;
    });
}

}  // namespace
