// The platform's changes told to the screen reader as ATK's signals, which the bridge sends on.
#pragma once

#include "node.h"
#include "user/access_hooks.h"

namespace accessibility {

class Events final : public user::AccessWatcher {
public:
    void created(HWND hwnd) override;
    void destroying(HWND hwnd) override;
    void focused(HWND hwnd) override;
    void activated(HWND top) override;
    void renamed(HWND hwnd) override;
    void shown(HWND hwnd) override;
    void changed(HWND hwnd) override;
    void menu_selected(HWND owner, UINT id, UINT flags, HMENU menu) override;

    // What the screen reader is told of the windows already there when the bridge starts.
    void take_in_existing_windows();

private:
    void focus(AtkObject* object);
    void text_changed(Node& edit);
    void list_changed(Node& list);

    AtkObject* focused_ = nullptr;  // a reference while held
    HWND active_;
};

}  // namespace accessibility
