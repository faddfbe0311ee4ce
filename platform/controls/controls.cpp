// Registration of the predefined control classes.
#include "controls.h"

#include "control_common.h"
#include "user/window_class.h"

namespace controls {

// Ties each predefined class name to the procedure that runs it. Of the four classes, edit and
// listbox alone ask for double clicks and a COLOR_WINDOW background.
void register_control_classes() {
    user::register_system_class("edit", CS_DBLCLKS, edit_procedure(), 0, HBRUSH(WORD(COLOR_WINDOW + 1)));
    user::register_system_class("button", 0, button_procedure(), 0, HBRUSH());
    user::register_system_class("listbox", CS_DBLCLKS, listbox_procedure(), 0, HBRUSH(WORD(COLOR_WINDOW + 1)));
    user::register_system_class("static", 0, static_procedure(), 0, HBRUSH());
}

}  // namespace controls
