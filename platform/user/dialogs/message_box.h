// Message boxes: dialogs laid out at run time around their text, icon and buttons.
#pragma once

#include <string>

#include "dialog.h"

namespace user {

// What a message box keeps with its window, so that it can be painted and looked at. The text
// is shown by a static control; the icon is painted by the box.
struct MessageBoxExtension : DialogExtension {
    UINT style = 0;
    std::string text;
    std::string caption;
    HICON icon;
    IRect icon_rect;  // client coordinates
    IRect text_rect;
    UINT text_format = 0;
};

MessageBoxExtension* message_box_of(HWND hwnd);

}  // namespace user
