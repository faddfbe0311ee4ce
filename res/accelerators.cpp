// The accelerator table, made from the command table: the key that each menu text names after
// its tab gives that command.
#include "mainwnd/command_table.h"
#include "res/resources.h"

std::vector<AcceleratorTemplate> ProgramAccelerators() {
    std::vector<AcceleratorTemplateEntry> keys;
    for (const Command& command : Commands()) {
        Shortcut key = ShortcutOf(command.text);
        if (key.flags) keys.push_back({key.flags, key.key, command.id});
    }
    return {{"QUORVANE3", std::move(keys)}};
}
