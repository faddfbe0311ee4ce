// The program's start on the desktop: opens the display, installs the program's resources
// and runs WinMain.
#include <desktop_entry.h>
#include <translate.h>

#include <cstdio>

#include "access/bridge.h"
#include "controls/controls.h"
#include "display/x11/x11_display.h"
#include "gdi/fonts/font_cache.h"
#include "gdi/fonts/font_startup.h"
#include "kernel/files/native_names.h"
#include "kernel/translations.h"
#include "user/session.h"
#include "user/system.h"

namespace {

// The arguments as one command line in the program's character set, as its file names are
// spelled, each quoted where it holds a blank, a quote or a backslash, so that the program
// splits it back into the same arguments.
std::string JoinArguments(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        std::string arg = kernel::program_path(argv[i]);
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

int RunOnDesktop(int argc, char** argv, const ResourceTable& resources, ConsoleCommandProc consoleCommand,
                 WinMainProc winMain) {
    // The user's language, for the command line's messages as for the windows; a catalogue is
    // looked for only when a language other than English is asked for.
    if (!kernel::wanted_languages().empty()) kernel::load_translations(kernel::translations_folder(), "quorvane");
    // --help, --version and the conversions run without a display.
    std::string commandLine = JoinArguments(argc, argv);
    int code = 0;
    if (consoleCommand(commandLine.data(), &code)) return code;

    // Before any thread starts, so that the signals of the session's end reach only the
    // thread that hands them to the program.
    user::watch_session_signals();
    gdi::FontStartup fonts(
        gdi::font_cache_path(), [](std::function<void()> task) { display::current().post_task(std::move(task)); },
        [] { user::repaint_all_windows(); });
    std::unique_ptr<display::Display> screen =
        display::open_x11_display([&fonts] {
            fonts.first_frame_shown();
            accessibility::start_bridge();
        });
    if (!screen) {
        std::fprintf(stderr, "quorvane: %s\n", TerminalText(display::why_no_x11_display().c_str()).c_str());
        return 1;
    }
    display::install(std::move(screen));
    user::initialize();
    controls::register_control_classes();
    InstallResources(&resources);
    code = winMain(user::program_instance(), HINSTANCE(), commandLine.data(), SW_SHOWNORMAL);
    user::stop_watching_session_signals();
    fonts.keep_for_next_run();
    display::uninstall();
    return code;
}
