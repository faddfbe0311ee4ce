/*
 * Drives a private X display through xdotool command lines; the methods that open or close windows
 * then wait for the result. start_desktop comes first, because the others need its server, and
 * start_program then sets main. Keys go to whatever window has the keyboard, so each dialog is
 * waited for before it is typed into. A failed ASSERT or a skip leaves only the method it stands
 * in, so callers check for both.
 */
#include "desktop_fixture.h"

#include <stdlib.h>

#include <chrono>
#include <thread>

namespace e2e {

void Desktop::start_desktop(const char* windowManager, const std::string& screen, const std::string& resources) {
    if (!x11_test::xvfb_installed() || !xdotool_installed() || !window_manager_installed(windowManager))
        GTEST_SKIP() << "Xvfb, xdotool or " << windowManager << " is not installed";
    // The program takes this from the environment it is started with, so it is set before any
    // start_program.
    setenv("CUPS_SERVER", folder.at("no-cups.sock").c_str(), 1);
    server = std::make_unique<x11_test::Xvfb>(screen, resources);
    ASSERT_TRUE(server->running());
    manager = std::make_unique<x11_test::WindowManager>(windowManager);
    ASSERT_TRUE(manager->running()) << windowManager << " did not start";
}

void Desktop::start_program(const std::string& where) {
    // The old program ends first, or its main window could be found by title in place of the new
    // one's. With main at 0, a failure below leaves no stale window id.
    program.reset();
    main = 0;
    program = std::make_unique<RealProgram>(where.empty() ? folder.path : where);
    ASSERT_TRUE(program->started());
    main = wait_for_window("Quorvane");
    ASSERT_NE(main, 0u) << "the main window did not appear";
    ASSERT_TRUE(wait_for_keyboard(x(), main));
}

void Desktop::choose(char letter, int position) {
    run(std::string("xdotool key --delay 40 alt+") + letter);
    std::string keys = "xdotool key --delay 40";
    // Positions count from 0, as the opened menu has its first item highlighted: position 2 sends
    // Down Down Return.
    for (int i = 0; i < position; ++i) keys += " Down";
    run(keys + " Return");
}

void Desktop::store_label(const std::string& first, const std::string& second) {
    // The texts stand in single quotes on a shell command line, so neither may contain an
    // apostrophe.
    run("xdotool type --delay 20 '" + first + "' && xdotool key Tab && xdotool type --delay 20 '" + second +
        "' && xdotool key Return");
}

void Desktop::store_and_select(LaidOutProgram& laidOut, const std::string& first, const std::string& second) {
    store_label(first, second);
    // The click point comes from the in-memory program, which must therefore have the same screen
    // size and layout.
    POINT item = laidOut.first_list_item();
    run("xdotool mousemove " + std::to_string(item.x) + " " + std::to_string(item.y) + " click --repeat 2 --delay 80 1");
    laidOut.store_and_select(first, second);
}

void Desktop::answer_file_dialog(const std::string& title, const std::string& name) {
    ::Window dialog = wait_for_window(title);
    ASSERT_NE(dialog, 0u) << "the " << title << " dialog did not appear";
    ASSERT_TRUE(wait_for_keyboard(x(), dialog)) << "the " << title << " dialog did not get the keyboard";
    if (!name.empty()) run("xdotool type --delay 20 '" + name + "'");
    run("xdotool key Return");
    ASSERT_TRUE(wait_until_gone(dialog)) << "the " << title << " dialog stayed";
}

::Window Desktop::wait_for_owned_by(::Window owner, int seconds) {
    // A window xdotool listed may be gone by the time it is asked about.
    XErrorHandler previous = XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    ::Window found = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!found && std::chrono::steady_clock::now() < deadline) {
        std::string ids = run("xdotool search --onlyvisible --name . 2>/dev/null");
        for (size_t at = 0; !found && at < ids.size();) {
            size_t end = ids.find('\n', at);
            ::Window candidate = ::Window(std::stoul(ids.substr(at, end - at)));
            ::Window transientFor = 0;
            if (XGetTransientForHint(x(), candidate, &transientFor) && transientFor == owner) found = candidate;
            at = end == std::string::npos ? ids.size() : end + 1;
        }
        if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Errors arrive late: the sync brings in those still under way while the ignoring handler is
    // installed.
    XSync(x(), False);
    XSetErrorHandler(previous);
    return found;
}

}  // namespace e2e
