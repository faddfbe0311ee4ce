#include "tasks.h"

#include "display/display.h"

namespace accessibility {

void later(HWND hwnd, std::function<void(HWND)> task) {
    if (!display::installed()) return;
    display::current().post_task([hwnd, task = std::move(task)] {
        if (!IsWindow(hwnd)) return;
        task(hwnd);
        // A message after it, as input brings one: a dialog's loop that the task has ended
        // (OK pressed) looks at its end when GetMessage returns, not before.
        if (IsWindow(hwnd)) PostMessage(hwnd, WM_NULL, 0, 0);
    });
}

}  // namespace accessibility
