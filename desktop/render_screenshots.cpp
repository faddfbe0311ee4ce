// Takes the AppStream screenshots on the in-memory display: the program run as a user runs it,
// the main window with labels in its list, and the import dialog over an address list.
#include <resources.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "display/pixmap.h"
#include "mainwnd/mainwnd.h"
#include "res/resource.h"
#include "res/resources.h"
#include "robot/robot.h"

namespace {

// The window's pixels with a margin of the desktop around them.
bool SaveWindow(robot::Robot& robot, HWND window, const std::string& path) {
    // The window is cut out of a picture of the whole screen, so whatever covers it there shows in
    // the shot too.
    display::Pixmap screen = robot.screenshot();
    RECT r = robot.window_rect(window);
    int margin = 8;
    int left = r.left - margin, top = r.top - margin;
    // The margin counts on both sides: a window of 300 by 200 gives a shot of 316 by 216.
    display::Pixmap shot(r.right - r.left + 2 * margin, r.bottom - r.top + 2 * margin);
    // Near a screen edge the margin reaches past the screen; those pixels are skipped and keep the
    // new pixmap's own value.
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (screen.inside(left + x, top + y)) shot.set(x, y, screen.at(left + x, top + y));
    return display::write_png(shot, path);
}

// Expects Tab to lead from `first` through the other three fields in order; Return after the
// fourth enters the label.
void TypeLabel(robot::Robot& robot, HWND first, const char* const lines[4]) {
    robot.click(first);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) robot.press(VK_TAB);
        robot.type(lines[i]);
    }
    robot.press(VK_RETURN);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    robot::Robot robot(1024, 768);
    InstallResources(&ProgramResources());
    robot.start([] { return WinMain(robot::program_instance(), HINSTANCE(), (LPSTR) "", SW_SHOWNORMAL); });
    // The program sets these globals itself, so they are read only after it has started.
    HWND main = robot.run([] { return hwndMain; });
    HWND first = robot.run([] { return hwndFields[0]; });

    const char* const labels[][4] = {
        {"Anna Berg", "Hauptstrasse 1", "10115 Berlin", "Germany"},
        {"Bo Li", "Elm Road 2", "0150 Oslo", "Norway"},
        {"Chloe Dubois", "12, rue de la Paix", "75002 Paris", "France"},
        {"Paul Martin", "221B Baker Street", "London NW1 6XE", "United Kingdom"},
    };
    for (const auto& label : labels) TypeLabel(robot, first, label);
    // This fifth name gets no Return, so the shot shows a label still being typed above the
    // finished ones.
    robot.click(first);
    robot.type("Maria Rossi");
    bool saved = SaveWindow(robot, main, folder + "/main-window.png");

    std::string list = folder + "/addresses.csv";
    // The unnamed stream closes at the end of this statement, so the list is fully written before
    // the program opens it.
    std::ofstream(list) << "Name;Street;Postcode;City;Country\r\nGreta J\xC3\xB6nsson;Storgatan 9;11455;Stockholm;Sweden\r\n"
                           "Jan de Vries;Prinsengracht 263;1016 GV;Amsterdam;Netherlands\r\n"
                           "Karin Huber;Mariahilfer Strasse 77;1060;Wien;Austria\r\n";
    robot.open_menu(main, "File");
    robot.choose_menu_item("Import...");
    HWND files = robot.find_window(nullptr, "Import");
    // Without a file dialog the import dialog is not expected either, and the lookup below then
    // makes the run fail.
    if (files) {
        robot.set_dialog_text(files, 1152, list);
        robot.press(VK_RETURN);
    }
    HWND dialog = robot.find_window(nullptr, "Import Labels");
    // `saved` is tested last, so this shot is tried even when the first one failed.
    saved = dialog && SaveWindow(robot, dialog, folder + "/import.png") && saved;
    // Removed before the result is checked, so a failed run leaves no list behind.
    std::remove(list.c_str());
    if (dialog) robot.press_dialog_button(dialog, "Cancel");
    if (!saved) {
        std::fprintf(stderr, "render_screenshots: cannot take the screenshots into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
