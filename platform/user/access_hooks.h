// What a screen reader's bridge is told of the windows as they change. The accessibility layer
// above the controls installs a watcher once its bridge is up; until then every hook is one
// test of a null pointer.
#pragma once

#include <windows.h>

#include <string>

namespace user {

class AccessWatcher {
public:
    virtual ~AccessWatcher() = default;
    virtual void created(HWND hwnd) = 0;      // after WM_CREATE succeeded
    virtual void destroying(HWND hwnd) = 0;   // before WM_DESTROY: the window is still whole
    virtual void focused(HWND hwnd) = 0;      // has the keyboard focus now
    virtual void activated(HWND top) = 0;     // the active top-level window now
    virtual void renamed(HWND hwnd) = 0;      // its text or accessible name changed
    virtual void shown(HWND hwnd) = 0;        // shown or hidden
    // A control's content changed: an edit's text or caret, a list box's items or selection.
    virtual void changed(HWND hwnd) = 0;
    // The item highlighted in a tracked menu (WM_MENUSELECT's id, flags and menu).
    virtual void menu_selected(HWND owner, UINT id, UINT flags, HMENU menu) = 0;
};

void watch_access(AccessWatcher* watcher);  // null to stop
AccessWatcher* access_watcher();

// The name SetAccessibleName gave the window, or null.
const std::string* accessible_name(HWND hwnd);
void forget_accessible_name(HWND hwnd);

inline void access_changed(HWND hwnd) {
    if (AccessWatcher* w = access_watcher()) w->changed(hwnd);
}
inline void access_shown(HWND hwnd) {
    if (AccessWatcher* w = access_watcher()) w->shown(hwnd);
}

}  // namespace user
