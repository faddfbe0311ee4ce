/*
 * Gathers the six kinds of resource into one table, built on the first call and shared by later
 * ones.
 */
#include "res/resources.h"

const ResourceTable& ProgramResources() {
    static const ResourceTable table{ProgramMenus(), ProgramDialogs(), ProgramIcons(), ProgramBitmaps(),
                                     ProgramStrings(), ProgramAccelerators()};
    return table;
}
