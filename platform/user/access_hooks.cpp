/*
 * Keeps the one watcher told of window changes, and the accessible names of windows by handle.
 * SetAccessibleName stores or erases a name and then tells the watcher; a window without a name
 * has no entry.
 */
#include "access_hooks.h"

#include <unordered_map>

namespace user {

namespace {

AccessWatcher* watcher;
std::unordered_map<HWND, std::string> names;  // given by SetAccessibleName

}  // namespace

void watch_access(AccessWatcher* w) { watcher = w; }
AccessWatcher* access_watcher() { return watcher; }

const std::string* accessible_name(HWND hwnd) {
    auto it = names.find(hwnd);
    return it == names.end() ? nullptr : &it->second;
}

void forget_accessible_name(HWND hwnd) { names.erase(hwnd); }

}  // namespace user

void SetAccessibleName(HWND hwnd, LPCSTR name) {
    if (!IsWindow(hwnd)) return;
    std::string now = name ? name : "";
    const std::string* before = user::accessible_name(hwnd);
    // Null and empty both mean no name, so clearing a missing name tells nobody.
    if (before ? *before == now : now.empty()) return;
    if (now.empty()) user::forget_accessible_name(hwnd);
    else user::names[hwnd] = now;
    if (user::AccessWatcher* w = user::access_watcher()) w->renamed(hwnd);
}
