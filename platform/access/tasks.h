// What a screen reader asks the program to do (press, type, select) runs as a task on the
// program's thread once the current wait is over, as input would: never inside the bridge's
// call, which is answered at once.
#pragma once

#include <windows.h>

#include <functional>

namespace accessibility {

// Runs `task` with the window later, unless the window has gone by then.
void later(HWND hwnd, std::function<void(HWND)> task);

}  // namespace accessibility
