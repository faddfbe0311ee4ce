// The platform's predefined control classes: edit, listbox, button and static.
#pragma once

namespace controls {

// Registers the classes "edit", "listbox", "button" and "static" as system classes.
void register_control_classes();

}  // namespace controls
