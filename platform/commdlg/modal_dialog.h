// A window of the common dialogs: the controls it is made of, Tab, Enter and Esc among them,
// a warning box over it, and its modal run with the owner disabled until OK or Cancel.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace commdlg {

// What a control of a dialog holds, and a typed text without the spaces around it.
std::string window_text(HWND hwnd);
std::string trimmed(std::string text);

class ModalDialog {
public:
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // Whether a dialog of this window class is running: each kind is modal, one at a time.
    static bool running(const char* className);

    // The system font's average character width and line height, the units a dialog
    // template is laid out in, and the height of a one-line edit or push button.
    struct FontUnits {
        int cx;
        int cy;
        int line;
    };

protected:
    // The owner is kept only while it is a window.
    ModalDialog(const char* className, std::string title, HWND owner);
    virtual ~ModalDialog() = default;

    // Makes the window, empty and hidden; false when it cannot be made.
    bool create();
    HWND window() const { return hwnd_; }
    HWND owner() const { return owner_; }

    // A control of the dialog; the tab stops take the Tab order they are made in.
    HWND control(const char* className, const char* text, DWORD style, int id, int x, int y,
                 int width, int height);
    FontUnits font_units() const;
    // Sizes the window to this client area, centred over the owner, else over the screen.
    void centre(int clientWidth, int clientHeight);

    // Shows the dialog with the focus in `first` and runs it until OK or Cancel ends it.
    BOOL run(HWND first);
    void close(BOOL result);

    // Focuses a control; the text of an edit is selected whole, ready to be typed over.
    void focus(HWND control);
    void warn(const std::string& text);

    // OK: the dialog checks what was chosen and closes itself when it will do.
    virtual void accept() = 0;
    // Enter where the focus does not make it Cancel.
    virtual void enter() { accept(); }
    // A notification from a control other than OK and Cancel.
    virtual void command(WPARAM, UINT) {}

private:
    static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool key(const MSG& msg);
    void tab(bool backwards);

    const char* class_name_;
    std::string title_;
    HWND owner_;
    HWND hwnd_ = HWND();
    HWND cancel_ = HWND();
    std::vector<HWND> tab_order_;
    std::vector<HWND> edits_;
    bool done_ = false;
    BOOL result_ = FALSE;
};

}  // namespace commdlg
