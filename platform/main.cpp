// The process entry: opens the desktop's display, installs the program's resources and runs
// WinMain, whose result is the exit code.
#include <resources.h>
#include <windows.h>

#include <cstdio>
#include <thread>

#include "controls/controls.h"
#include "display/x11/x11_display.h"
#include "gdi/font_choices.h"
#include "gdi/font_matching.h"
#include "gdi/font_snapshots.h"
#include "gdi/realized_font.h"
#include "user/session.h"
#include "user/system.h"

const ResourceTable& ProgramResources();
// The program's commands that need no window; FALSE when the command line starts the window.
BOOL ConsoleCommand(LPCSTR commandLine, int* exitCode);

namespace {

// The arguments as one command line, each quoted where it holds a blank, a quote or a
// backslash, so that the program splits it back into the same arguments.
std::string JoinArguments(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i > 1) commandLine += ' ';
        if (!arg.empty() && arg.find_first_of(" \t\"\\") == std::string::npos) {
            commandLine += arg;
            continue;
        }
        commandLine += '"';
        for (char c : arg) {
            if (c == '"' || c == '\\') commandLine += '\\';
            commandLine += c;
        }
        commandLine += '"';
    }
    return commandLine;
}

}  // namespace

int main(int argc, char** argv) {
    // --help, --version and the conversions run without a display.
    std::string commandLine = JoinArguments(argc, argv);
    int code = 0;
    if (ConsoleCommand(commandLine.data(), &code)) return code;

    // Before any thread starts, so that the signals of the session's end reach only the
    // thread that hands them to the program.
    user::watch_session_signals();
    // Reading fontconfig's configuration is the slowest part of starting, so the first frame
    // uses the fonts chosen in the last run, realized as they were then where the font files
    // are unchanged. Once it is shown, the faces open for the glyphs not kept, and fontconfig
    // starts beside the program and checks the choices for the next run. (A font not chosen
    // or realized before waits for them where it is first used.)
    gdi::remember_font_choices(gdi::font_choices_path());
    gdi::remember_font_snapshots(gdi::font_snapshots_path());
    std::thread fonts;
    std::unique_ptr<display::Display> screen = display::open_x11_display([&fonts] {
        gdi::open_font_faces();
        gdi::save_font_snapshots();
        fonts = std::thread([] {
            gdi::fontconfig_ready();
            gdi::check_remembered_font_choices();
        });
    });
    if (!screen) {
        std::fprintf(stderr, "quorvane: %s\n", display::why_no_x11_display().c_str());
        return 1;
    }
    display::install(std::move(screen));
    user::initialize();
    controls::register_control_classes();
    InstallResources(&ProgramResources());
    code = WinMain(user::program_instance(), HINSTANCE(), commandLine.data(), SW_SHOWNORMAL);
    user::stop_watching_session_signals();
    if (fonts.joinable()) fonts.join();
    gdi::save_font_snapshots();
    display::uninstall();
    return code;
}
