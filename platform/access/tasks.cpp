#include "tasks.h"

#include "display/display.h"

namespace accessibility {

void later(HWND hwnd, std::function<void(HWND)> task) {
    if (!display::installed()) return;
    display::current().post_task([hwnd, task = std::move(task)] {
        if (IsWindow(hwnd)) task(hwnd);
    });
}

}  // namespace accessibility
