// The robot in dialogs and message boxes: buttons pressed with a click, texts typed in, and
// what an open message box says.
#include "robot.h"

#include "gdi/gdi_internal.h"
#include "user/dialogs/message_box.h"
#include "user/window.h"

namespace robot {

namespace {

// Looks only at the dialog's direct children, in stored order, and takes the first visible one
// whose text matches. A button stored as "&Yes" answers to both "&Yes" and "Yes". It reads the
// window structures directly, so callers reach it through `run`.
HWND button_by_text(HWND dialog, const char* text) {
    user::Window* d = user::window_from_handle(dialog);
    if (!d || !text) return HWND();
    for (HWND h : d->children) {
        user::Window* c = user::window_from_handle(h);
        if (c && c->visible && (c->text == text || gdi::without_prefixes(c->text) == text)) return h;
    }
    return HWND();
}

}  // namespace

// Walks the top-level windows from the end of the list, where the topmost one stands, so with
// nested boxes the one in front is reported. Everything is copied into the view on the program's
// thread; with no box shown, `found` stays false.
Robot::MessageBoxView Robot::message_box() {
    return run([] {
        MessageBoxView view;
        auto order = user::top_level_windows();
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            user::MessageBoxExtension* box = user::message_box_of(*it);
            user::Window* w = user::window_from_handle(*it);
            if (!box || !w->visible) continue;
            view.found = true;
            view.hwnd = *it;
            view.text = box->text;
            view.caption = w->text;
            view.style = box->style;
            break;
        }
        return view;
    });
}

bool Robot::press_message_box_button(const char* text) {
    MessageBoxView box = message_box();
    return box.found && press_dialog_button(box.hwnd, text);
}

bool Robot::press_message_box_button(int id) {
    MessageBoxView box = message_box();
    return box.found && press_dialog_button(box.hwnd, id);
}

// The lookup runs on the program's thread, but `visible` and `click` stay outside the lambda: each
// waits for that thread and would wait for itself there. True means the click was made, not that
// the dialog has closed.
bool Robot::press_dialog_button(HWND dialog, int id) {
    HWND button = run([=] { return GetDlgItem(dialog, id); });
    if (!button || !visible(button)) return false;
    click(button);
    return true;
}

bool Robot::press_dialog_button(HWND dialog, const char* text) {
    HWND button = run([=] { return button_by_text(dialog, text); });
    if (!button) return false;
    click(button);
    return true;
}

bool Robot::set_dialog_text(HWND dialog, int id, const std::string& text) {
    HWND control = run([=] { return GetDlgItem(dialog, id); });
    if (!control || !visible(control) || !enabled(control)) return false;
    click(control);
    // The click may have landed elsewhere or the control may not take focus; the keys below would
    // then go to another window.
    if (focus() != control) return false;
    // All of it selected, as the dialog does when the user tabs into a field, then typed over.
    send(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    // Typing an empty text presses no key and would leave the selected text standing, so Delete
    // removes it.
    if (text.empty())
        press(VK_DELETE);
    else
        type(text);
    return true;
}

// Returns at most 1023 characters, since the buffer's last byte is kept for the terminating null.
std::string Robot::dialog_text(HWND dialog, int id) {
    return run([=] {
        char buffer[1024];
        int n = GetDlgItemText(dialog, id, buffer, sizeof buffer);
        return std::string(buffer, size_t(n));
    });
}

}  // namespace robot
