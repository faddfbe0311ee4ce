// The program with a folder of label files of its own: files made byte for byte, the file
// commands given through the tool bar and the menu, and the dialogs and message boxes they
// open answered as a user would.
#pragma once

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <thread>

#include "../temp_folder.h"
#include "test_hooks/scheduled_failures.h"
#include "labels/labels.h"
#include "program_fixture.h"

class LabelFixture : public ProgramFixture {
protected:
    using ProgramFixture::ProgramFixture;

    // A folder of the test's own, removed with everything in it at the end.
    TempFolder temp_{"quorvane-labels"};
    std::string folder = temp_.path;
    std::string path(const std::string& name) { return folder + "/" + name; }

    // One 152-byte record as the program stores it: each line NUL-padded to 38 bytes.
    static std::string record(std::initializer_list<std::string> lines) {
        std::string bytes(152, '\0');
        int i = 0;
        for (const std::string& line : lines) bytes.replace(size_t(38 * i++), line.size(), line);
        return bytes;
    }
    // `count` records named "<prefix>NNN" with a second line, in table order.
    static std::string numbered(int count, const std::string& prefix = "Label ") {
        std::string bytes;
        for (int i = 0; i < count; ++i) {
            char first[38];
            snprintf(first, sizeof first, "%s%03d", prefix.c_str(), i);
            bytes += record({first, "Street " + std::to_string(i)});
        }
        return bytes;
    }

    void write_file(const std::string& name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string file_bytes(const std::string& name) {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> folder_entries() {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The table as the program holds it.
    int16_t records() { return robot.run([] { return nRecords; }); }
    std::string table_bytes() {
        return robot.run([] {
            return std::string(reinterpret_cast<const char*>(lpRecords), size_t(nRecords) * 152);
        });
    }
    int16_t selected() { return robot.run([] { return bSelected; }); }
    int16_t current() { return robot.run([] { return nCurrent; }); }

    // A window other than the main window with this caption, once the program is idle; 0 if
    // none is up.
    HWND wait_window(const std::string& caption) {
        HWND w = robot.find_window(nullptr, caption.c_str());  // the topmost with it
        return w != main_window() ? w : HWND();
    }
    // Clicks the child button with this text.
    void press_button(HWND window, const char* label) {
        ASSERT_TRUE(robot.press_dialog_button(window, label)) << "no button " << label;
    }
    // The topmost message box has this caption, text and style; answers it with `button`.
    void expect_box(const std::string& caption, const std::string& text, UINT style,
                    const char* button = "OK") {
        robot::Robot::MessageBoxView box = robot.message_box();
        ASSERT_TRUE(box.found) << "no message box " << text;
        EXPECT_EQ(box.caption, caption);
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.style, style);
        ASSERT_TRUE(robot.press_message_box_button(button));
        EXPECT_FALSE(robot.exists(box.hwnd) && robot.visible(box.hwnd));
    }
    bool box_up() { return robot.message_box().found; }
    bool window_up(const std::string& caption) {
        HWND w = robot.find_window(nullptr, caption.c_str());
        return w && w != main_window();
    }

    // The file dialog with this caption: its name box, and the path typed into it with Enter.
    HWND name_box(HWND dialog) { return robot.find_child(dialog, 1152); }
    void answer_dialog(const std::string& caption, const std::string& typed) {
        HWND dialog = wait_window(caption);
        ASSERT_TRUE(dialog) << "no dialog " << caption;
        ASSERT_TRUE(robot.set_dialog_text(dialog, 1152, typed));
        robot.press(VK_RETURN);
    }

    void click_tool(ToolButton b) { robot.click(tool_button(b)); }
    // Unsaved changes are dropped when the program asks about them.
    void open_file(const std::string& name) {
        click_tool(BTN_OPEN);
        answer_unsaved_question("No");
        answer_dialog("Open", path(name));
    }
    void save_as(const std::string& name) {
        click_tool(BTN_SAVE);
        answer_dialog("Save As", path(name));
    }
    void choose_menu(const char* popup, const char* item) {
        ASSERT_TRUE(robot.open_menu(main_window(), popup));
        ASSERT_TRUE(robot.choose_menu_item(item));
    }

    // Double-clicks the list item that shows exactly this text, the `nth` such (0 the first).
    void double_click_exact(const std::string& text, int nth = 0) {
        HWND lb = list();
        RECT item = robot.run([lb, text, nth] {
            RECT r{};
            int seen = 0;
            int n = int(SendMessage(lb, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                char shown[256] = "";
                SendMessage(lb, LB_GETTEXT, WPARAM(i), PTR_LPARAM(shown));
                if (text == shown && seen++ == nth) {
                    SendMessage(lb, LB_SETTOPINDEX, WPARAM(i), 0);
                    SendMessage(lb, LB_GETITEMRECT, WPARAM(i), PTR_LPARAM(&r));
                    break;
                }
            }
            return r;
        });
        POINT p = robot.client_to_screen(lb, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
        robot.double_click(p.x, p.y);
    }

    static std::string upper(std::string s) {
        for (char& c : s) c = char(toupper(static_cast<unsigned char>(c)));
        return s;
    }
};
