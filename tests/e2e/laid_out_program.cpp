/*
 * Runs the program's own WinMain on a robot's in-memory display and answers questions about its
 * menus and windows. Code that reads the program's menus goes through robot_.run, while typing,
 * clicks and screenshots use the robot directly. The constructor starts the program, so the main
 * window's globals can be used afterwards.
 */
#include "laid_out_program.h"

#include <cctype>

#include "mainwnd/mainwnd.h"
#include "res/resources.h"
#include "screen_pixels.h"

namespace e2e {

namespace {

constexpr int kFileNameField = 1152;  // the file dialogs' name field

}  // namespace

LaidOutProgram::LaidOutProgram(int width, int height) : robot_(width, height) {
    InstallResources(&ProgramResources());
    robot_.start([] { return WinMain(robot::program_instance(), HINSTANCE(), const_cast<LPSTR>(""), SW_SHOWNORMAL); });
}

char LaidOutProgram::letter(int menu) {
    return robot_.run([menu] {
        char title[64] = "";
        GetMenuString(GetMenu(hwndMain), UINT(menu), title, sizeof title, MF_BYPOSITION);
        // The mnemonic is the character after a single ampersand, so "E&xit" gives x; a title
        // without one falls back to its first letter.
        for (const char* c = title; *c; ++c)
            if (*c == '&' && c[1] != '&') return char(tolower(static_cast<unsigned char>(c[1])));
        return char(tolower(static_cast<unsigned char>(title[0])));
    });
}

int LaidOutProgram::position(int menu, UINT command) {
    return robot_.run([=] {
        HMENU popup = GetSubMenu(GetMenu(hwndMain), menu);
        int position = 0;
        for (int i = 0; i < GetMenuItemCount(popup); ++i) {
            UINT id = GetMenuItemID(popup, i);
            if (id == command) return position;
            // Separators have the id 0 and are not counted, since Down passes over them: with ids
            // 5, 0, 7 the command 7 is at position 1.
            if (id != 0) ++position;
        }
        return -1;
    });
}

POINT LaidOutProgram::first_list_item() { return robot_.client_to_screen(hwndList, 8, 6); }

void LaidOutProgram::store_and_select(const std::string& first, const std::string& second) {
    robot_.type(first);
    robot_.press(VK_TAB);
    robot_.type(second);
    robot_.press(VK_RETURN);
    POINT item = first_list_item();
    robot_.double_click(item.x, item.y);
}

HWND LaidOutProgram::bring_up(UINT command, const std::string& title, const std::string& through,
                              const std::string& file) {
    // Posted, not sent: a modal dialog would keep a sent message from returning until it closed.
    robot_.run([&] { return PostMessage(hwndMain, WM_COMMAND, command, 0); });
    robot_.idle();
    if (!through.empty()) {
        HWND files = robot_.find_window(nullptr, through.c_str());
        if (!files || !robot_.set_dialog_text(files, kFileNameField, file) || !robot_.press_dialog_button(files, IDOK))
            return 0;
        robot_.idle();
    }
    HWND hwnd = robot_.find_window(nullptr, title.c_str());
    HWND main = robot_.run([] { return hwndMain; });
    // A message box can bear the main window's title, so finding the main window itself means that
    // no box came.
    return hwnd == main ? 0 : hwnd;
}

Geometry LaidOutProgram::geometry(HWND hwnd) {
    Geometry g{};
    g.frame = robot_.window_rect(hwnd);
    RECT client = robot_.client_rect(hwnd);
    POINT origin = robot_.client_to_screen(hwnd, 0, 0);
    // A client rectangle starts at 0, 0, so its right and bottom are its size: 300 x 200 at origin
    // 10, 40 ends at 310, 240.
    g.client = {int16_t(origin.x), int16_t(origin.y), int16_t(origin.x + client.right),
                int16_t(origin.y + client.bottom)};
    return g;
}

display::Pixmap LaidOutProgram::client_pixels(HWND hwnd) {
    RECT client = robot_.client_rect(hwnd);
    POINT origin = robot_.client_to_screen(hwnd, 0, 0);
    // Cut from the whole screen, so anything lying over the window shows too.
    return crop(robot_.screenshot(), origin.x, origin.y, client.right, client.bottom);
}

}  // namespace e2e
