// The process entry: opens the desktop's display, installs the program's resources and runs
// WinMain, whose result is the exit code.
#include <resources.h>
#include <windows.h>

#include <cstdio>

#include "display/x11/x11_display.h"
#include "user/system.h"

const ResourceTable& ProgramResources();

int main(int argc, char** argv) {
    std::unique_ptr<display::Display> screen = display::open_x11_display();
    if (!screen) {
        std::fprintf(stderr, "quorvane: cannot open the X display; is DISPLAY set?\n");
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
    int code = WinMain(HINSTANCE(WORD(0x0100)), HINSTANCE(), commandLine.data(), SW_SHOWNORMAL);
    display::uninstall();
    return code;
}
