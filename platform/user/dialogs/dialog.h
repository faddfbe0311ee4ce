// The dialog manager's records: what a dialog window keeps, and building one from a layout in
// pixels (templates are converted from dialog units first; message boxes are laid out in
// pixels directly).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "user/window.h"

namespace user {

extern const char dialog_class_name[];

struct DialogExtension : WindowExtension {
    DLGPROC procedure = nullptr;
    HFONT font;              // the dialog font; 0 for the system font
    bool owns_font = false;  // deleted when the dialog window goes
    int base_width = 0;      // the font's average character width and height: the dialog units
    int base_height = 0;
    int wide_per_mille = 1000;  // the units across, widened for a translation's longer texts
    int default_id = 0;      // the template's default push button, 0 for none
    bool ended = false;
    int result = 0;
};

struct DialogItemLayout {
    std::string class_name;
    std::string text;
    int id = 0;
    IRect rect;  // client coordinates of the dialog, pixels
    DWORD style = 0;
};

struct DialogLayout {
    DWORD style = 0;
    DWORD ex_style = 0;
    IRect client;  // the client area on the screen
    std::string caption;
    HFONT font;
    bool owns_font = false;
    int base_width = 0;
    int base_height = 0;
    int wide_per_mille = 1000;
    std::vector<DialogItemLayout> items;
};

DialogExtension* dialog_of(HWND hwnd);
void register_dialog_class();

// Creates the dialog window and its controls, sends WM_INITDIALOG and shows it when its style
// says so. `extension` may be a type of its own (message boxes); 0 on failure.
HWND build_dialog(const DialogLayout& layout, HWND owner, HINSTANCE instance, DLGPROC procedure,
                  LPARAM initParam, std::unique_ptr<DialogExtension> extension);

// Where a dialog's window of `width` x `height` goes, its top-left corner on the screen: centred
// over its owner's window (over the screen when it has none or the owner is hidden), and whole
// on the screen where it fits. Message boxes, the common dialogs and PlaceDialog all use it.
POINT dialog_position(HWND owner, int width, int height);

// Runs a dialog modally: the owner is disabled until EndDialog; returns its result.
int run_modal_dialog(HWND dialog, HWND owner, bool ownerWasDisabled);

// Moves the focus to a control as the keyboard does: an edit's text is selected, a push
// button becomes the default.
void set_dialog_focus(HWND dialog, HWND control);
// A push button's default look follows the focus; without a focused push button the
// dialog's own default button shows as the default.
void update_default_button(HWND dialog, HWND focus);

UINT dialog_code(HWND control);
// The push button that Enter presses now, or 0.
HWND default_button(HWND dialog);

}  // namespace user
