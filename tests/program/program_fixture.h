// The program under test: the real WinMain on the robot's in-memory screen, driven as a user.
#pragma once

#include <gtest/gtest.h>
#include <resources.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "mainwnd/mainwnd.h"
#include "res/resource.h"
#include "res/resources.h"
#include "robot/robot.h"

class ProgramFixture : public ::testing::Test {
protected:
    // A screen of the given size and lock-key state (display::LOCK_CAPS, LOCK_NUM). With
    // `startNow` false the test calls start() itself, to set a failure hook first.
    explicit ProgramFixture(int screenWidth = 640, int screenHeight = 480, unsigned locks = 0,
                            bool startNow = true)
        : robot(screenWidth, screenHeight, locks), startNow_(startNow) {}

    void SetUp() override {
        if (startNow_) start();
    }

    // Runs WinMain on the program's thread; `before` runs there first.
    void start(std::function<void()> before = {}) {
        InstallResources(&ProgramResources());
        robot.start([before] {
            if (before) before();
            return WinMain(robot::program_instance(), HINSTANCE(), (LPSTR) "", SW_SHOWNORMAL);
        });
    }

    HWND main_window() { return robot.run([] { return hwndMain; }); }
    HWND field(int i) { return robot.run([i] { return hwndFields[i]; }); }
    HWND list() { return robot.run([] { return hwndList; }); }
    HWND toolbar() { return robot.run([] { return hwndToolbar; }); }
    HWND statbar() { return robot.run([] { return hwndStatbar; }); }
    HWND tool_button(ToolButton b) { return robot.run([b] { return ToolButtons[b]; }); }

    // The label list's items, top to bottom.
    std::vector<std::string> list_items() {
        HWND lb = list();
        return robot.run([lb] {
            std::vector<std::string> items;
            int n = int(SendMessage(lb, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                char text[256] = "";
                SendMessage(lb, LB_GETTEXT, WPARAM(i), PTR_LPARAM(text));
                items.push_back(text);
            }
            return items;
        });
    }

    // The four lines of the form as the fields show them.
    std::vector<std::string> form() {
        std::vector<std::string> lines;
        for (int i = 0; i < 4; ++i) lines.push_back(robot.text(field(i)));
        return lines;
    }

    // Clicks into the first field, types the lines with Tab between them, and presses Enter.
    void type_label(const std::vector<std::string>& lines) {
        robot.click(field(0));
        for (size_t i = 0; i < lines.size() && i < 4; ++i) {
            if (i > 0) robot.press(VK_TAB);
            robot.type(lines[i]);
        }
        robot.press(VK_RETURN);
    }

    // Double-clicks the list item with this text (the list must show it).
    void double_click_item(const std::string& text) {
        HWND lb = list();
        RECT item = robot.run([lb, text] {
            RECT r{};
            int index = int(SendMessage(lb, LB_FINDSTRING, WPARAM(-1), PTR_LPARAM(text.c_str())));
            SendMessage(lb, LB_GETITEMRECT, WPARAM(index), PTR_LPARAM(&r));
            return r;
        });
        POINT p = robot.client_to_screen(lb, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
        robot.double_click(p.x, p.y);
    }

    // The question about unsaved changes, when it is up, answered with `button`; whether it was.
    bool answer_unsaved_question(const char* button = "No") {
        robot::Robot::MessageBoxView box = robot.message_box();
        if (!box.found || box.style != (MB_ICONQUESTION | MB_YESNOCANCEL)) return false;
        return robot.press_message_box_button(button);
    }

    // A dialog or other top-level window, found by its caption; 0 when there is none.
    HWND window_captioned(const char* caption) { return robot.find_window(nullptr, caption); }

    // Opens a popup of the main window's menu bar and chooses an item, as with the mouse.
    bool choose(const char* popup, const char* item) {
        return robot.open_menu(main_window(), popup) && robot.choose_menu_item(item);
    }

    robot::Robot robot;

private:
    bool startNow_;
};

// The same on a 1024 x 768 screen.
class ProgramFixture1024 : public ProgramFixture {
protected:
    ProgramFixture1024() : ProgramFixture(1024, 768) {}
};
