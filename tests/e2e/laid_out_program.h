// The same program on the in-memory display, started as the real one is: where it puts a
// window, how large it makes it and what it paints there is what the real program must show.
#pragma once

#include <string>

#include "display/pixmap.h"
#include "robot/robot.h"

namespace e2e {

// A window's rectangle and its client area, on the screen.
struct Geometry {
    RECT frame;
    RECT client;
};

class LaidOutProgram {
public:
    LaidOutProgram(int width, int height);

    // The letter that opens the menu bar's popup `menu` (0 File, 1 Edit, 2 Help): the mnemonic
    // of its title, in lower case.
    char letter(int menu);
    // The place of the item with `command` in its popup, separators left out; -1 when none.
    int position(int menu, UINT command);

    POINT first_list_item();
    // Types a label of two lines into the form, stores it and selects it with a double click.
    void store_and_select(const std::string& first, const std::string& second);

    // Sends the main window `command` and finds the window it brings up under `title`, other
    // than the main window; when `through` names a file dialog, that comes first and is
    // answered with `file`. 0 when the window did not come.
    HWND bring_up(UINT command, const std::string& title, const std::string& through = "",
                  const std::string& file = "");
    Geometry geometry(HWND hwnd);
    display::Pixmap client_pixels(HWND hwnd);

    robot::Robot& robot() { return robot_; }

private:
    robot::Robot robot_;
};

}  // namespace e2e
