// Icons: a picture with a transparency mask, from the program's resources or the platform's
// own set (the application and the message box icons).
#pragma once

#include <resources.h>
#include <windows.h>

#include <vector>

#include "display/pixmap.h"
#include "kernel/handle_table.h"
#include "resource_lookup.h"

namespace user {

struct Icon {
    display::Pixmap pixels;
    std::vector<bool> mask;  // true where the icon is opaque
};

HICON icon_from_template(const ImageTemplate& image);
HICON system_icon(WORD id);  // IDI_* numbers; 0 for others
const Icon* icon_from_handle(HICON icon);
kernel::HandleTable<Icon>& icons();

}  // namespace user
