// The process entry: opens the desktop's display, installs the program's resources and runs
// WinMain, whose result is the exit code.
#include <resources.h>
#include <windows.h>

#include <cstdio>
#include <thread>

#include "display/x11/x11_display.h"
#include "gdi/font_matching.h"
#include "user/system.h"

const ResourceTable& ProgramResources();

int main(int argc, char** argv) {
    // Reading fontconfig's configuration is the slowest part of starting: it goes on beside
    // the connection to the display, and the first use of a font waits for it.
    std::thread fonts([] { gdi::fontconfig_ready(); });
    std::unique_ptr<display::Display> screen = display::open_x11_display();
    if (!screen) {
        std::fprintf(stderr, "quorvane: cannot open the X display; is DISPLAY set?\n");
        fonts.join();
        return 1;
    }
    display::install(std::move(screen));
    user::initialize();
    InstallResources(&ProgramResources());
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    int code = WinMain(user::program_instance(), HINSTANCE(), commandLine.data(), SW_SHOWNORMAL);
    fonts.join();
    display::uninstall();
    return code;
}
