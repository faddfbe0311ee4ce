// The robot's view of printing: the jobs the printer received and the recording printer; and a
// click that arrives while a job prints, when the program takes no input but what its abort
// procedure dispatches.
#include "robot/robot.h"

#include "gdi/printer/recording_printer.h"
#include "test_hooks/kept_jobs.h"
#include "user/window.h"

namespace robot {

namespace {

// Called on the program's thread, where the robot's own find_window would wait for itself.
HWND top_level_captioned(const std::string& caption) {
    for (HWND hwnd : user::top_level_windows()) {
        user::Window* w = user::window_from_handle(hwnd);
        if (w && w->visible && w->text == caption) return hwnd;
    }
    return HWND();
}

}  // namespace

void record_print_jobs(Robot& robot) {
    robot.run([] {
        gdi::record_print_jobs(true);
        return 0;
    });
}

std::vector<gdi::PrintJob> print_jobs(Robot& robot) {
    return robot.run([] { return gdi::print_jobs(); });
}

void use_test_printer(Robot& robot, int pageHeight, int fontHeight, int externalLeading, int averageWidth,
                      int copies, int startResult) {
    gdi::RecordingPrinterSetup setup;
    setup.page_height = pageHeight;
    setup.font_height = fontHeight;
    setup.external_leading = externalLeading;
    setup.average_width = averageWidth;
    setup.copies = copies;
    setup.start_result = startResult;
    robot.run([=] {
        gdi::install_printer_driver(gdi::recording_printer_driver(setup));
        return 0;
    });
}

void click_while_printing(Robot& robot, int page, const char* caption, int id) {
    std::string title = caption;
    display::HeadlessDisplay* screen = &robot.display();
    robot.run([=] {
        gdi::set_page_end_observer([=](int ended) {
            if (ended != page) return;
            HWND dialog = top_level_captioned(title);
            HWND control = dialog ? GetDlgItem(dialog, id) : HWND();
            if (!control) return;
            RECT r;
            GetClientRect(control, &r);
            POINT p{int16_t(r.right / 2), int16_t(r.bottom / 2)};
            ClientToScreen(control, &p);
            display::SurfaceId surface = screen->surface_at(p.x, p.y);
            for (const auto& state : screen->surfaces()) {
                if (state.id != surface) continue;
                for (auto type : {display::Event::Type::ButtonDown, display::Event::Type::ButtonUp}) {
                    display::Event e;
                    e.type = type;
                    e.surface = surface;
                    e.x = p.x - state.request.frame.left;
                    e.y = p.y - state.request.frame.top;
                    e.button = 1;
                    e.time = GetTickCount();
                    screen->push(std::move(e));
                }
            }
        });
        return 0;
    });
}

}  // namespace robot
