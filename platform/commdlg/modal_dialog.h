// A window of the common dialogs: a dialog of the dialog manager laid out at run time, as a
// message box is. The dialog keyboard (Tab, Enter for the default button, Esc) and the modal
// run with its owner disabled are the dialog manager's; a common dialog says what its
// controls are and what OK, Cancel and their notifications do.
#pragma once

#include <windows.h>

#include <string>

#include "user/dialogs/dialog.h"

namespace commdlg {

// What a control of a dialog holds, and a typed text without the spaces around it.
std::string window_text(HWND hwnd);
std::string trimmed(std::string text);

class ModalDialog {
public:
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // Whether a dialog of this kind is running: each kind is modal, one at a time.
    static bool running(const char* kind);

    // The system font's average character width and line height, the units the dialogs are
    // laid out in, and the height of a one-line edit or push button.
    struct FontUnits {
        int cx;
        int cy;
        int line;
    };

protected:
    // The owner is kept only while it is a window.
    ModalDialog(const char* kind, std::string title, HWND owner);
    virtual ~ModalDialog() = default;

    HWND window() const { return hwnd_; }
    static FontUnits font_units();

    // A control of the dialog, in client coordinates; the tab stops take the Tab order they
    // are added in, and the first of them has the focus when the dialog comes up.
    void control(const char* className, const char* text, DWORD style, int id, int x, int y,
                 int width, int height);
    // Makes the dialog with this client area, centred over the owner (else over the screen),
    // shows it and runs it until OK or Cancel ends it; TRUE for OK.
    BOOL run(int clientWidth, int clientHeight);
    void close(BOOL result);

    // Focuses a control as the keyboard does: the text of an edit is selected whole, ready to
    // be typed over.
    void focus(HWND control);
    void warn(const std::string& text);
    // A question with Yes and No; TRUE for Yes.
    bool ask(const std::string& text);

    // The window and its controls are made: the dialog fills them in.
    virtual void initialize() {}
    // OK (a click, or Enter): the dialog checks what was chosen and closes itself when it will do.
    virtual void accept() = 0;
    // A notification from a control other than OK and Cancel.
    virtual void command(WPARAM, UINT) {}

private:
    struct Extension;
    static BOOL procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    const char* kind_;
    std::string title_;
    HWND owner_;
    HWND hwnd_ = HWND();
    user::DialogLayout layout_;
};

}  // namespace commdlg
