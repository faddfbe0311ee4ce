/*
 * Runs WinMain on a Robot's in-memory screen and keeps that Robot in a static, which the exit
 * handler closes, waits for and deletes.
 */
#include "fuzz_program.h"

#include <stdlib.h>

#include "mainwnd/mainwnd.h"
#include "res/resources.h"

namespace fuzz {

namespace {

robot::Robot* program;

// Before the program's statics go, at the end of the run.
void stop_program() {
    if (!program) return;
    program->run([] {
        CloseMainWindow(hwndMain);
        return 0;
    });
    // WinMain was started through this Robot, so its end is awaited before the delete.
    program->wait_exit();
    delete program;
    program = nullptr;
}

}  // namespace

robot::Robot& start_program(const std::function<void()>& before) {
    program = new robot::Robot(640, 480);
    if (before) before();
    InstallResources(&ProgramResources());
    program->start([] { return WinMain(robot::program_instance(), HINSTANCE(), (LPSTR) "", SW_SHOWNORMAL); });
    atexit(stop_program);
    return *program;
}

}  // namespace fuzz
