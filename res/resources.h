// The program's resources, one file a kind.
#pragma once

#include <resources.h>

std::vector<MenuTemplate> ProgramMenus();
std::vector<DialogTemplate> ProgramDialogs();
std::vector<ImageTemplate> ProgramIcons();
std::vector<ImageTemplate> ProgramBitmaps();
std::vector<StringTemplate> ProgramStrings();
std::vector<AcceleratorTemplate> ProgramAccelerators();

// All of them, as the process entry installs them.
const ResourceTable& ProgramResources();
