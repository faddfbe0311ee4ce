// Where dialogs go: one rule for message boxes, the common dialogs and a program's own dialogs,
// so that every one comes up at the same place over the window it belongs to.
#include <algorithm>

#include "dialog.h"
#include "user/queue.h"

namespace user {

POINT dialog_position(HWND owner, int width, int height) {
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT over = {0, 0, int16_t(screenWidth), int16_t(screenHeight)};
    take_desktop_position(owner);  // where the desktop has the owner now, not where it was put
    if (owner && IsWindowVisible(owner)) GetWindowRect(owner, &over);
    int x = std::clamp((over.left + over.right - width) / 2, 0, std::max(0, screenWidth - width));
    int y = std::clamp((over.top + over.bottom - height) / 2, 0, std::max(0, screenHeight - height));
    return POINT{int16_t(x), int16_t(y)};
}

}  // namespace user

BOOL PlaceDialog(HWND dialog, HWND owner) {
    RECT r;
    if (!IsWindow(dialog)) return FALSE;
    GetWindowRect(dialog, &r);
    int width = r.right - r.left, height = r.bottom - r.top;
    POINT at = user::dialog_position(owner, width, height);
    return MoveWindow(dialog, at.x, at.y, width, height, FALSE);
}
