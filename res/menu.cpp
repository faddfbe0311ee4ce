// The main menu, made from the command table: its popups in the menu bar's order, each with
// the commands of the table that go in it, in the table's order.
#include "mainwnd/command_table.h"
#include "res/resources.h"

std::vector<MenuTemplate> ProgramMenus() {
    std::vector<MenuTemplateItem> bar;
    for (int popup = 0; popup < MENU_POPUPS; ++popup) {
        std::vector<MenuTemplateItem> items;
        for (const Command& command : Commands()) {
            if (command.popup != popup) continue;
            if (command.separatorBefore) items.push_back({nullptr, 0, 0, {}});
            items.push_back({command.text, command.id, 0, {}});
        }
        bar.push_back({MenuBar[popup].title, 0, 0, std::move(items)});
    }
    return {{"QUORVANE3", std::move(bar)}};
}
