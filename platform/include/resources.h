// The program's resources, compiled in: menus, dialog templates, strings, icons and bitmaps.
// Icons and bitmaps are text pixel art, one character a pixel, row by row:
//   K black       R dark red     G dark green   Y dark yellow  B dark blue
//   M dark magenta C dark cyan   L light grey   D dark grey    r red
//   g green        y yellow      b blue         m magenta      c cyan   W white
//   .  transparent (icons only; shows what lies behind)
// Names are matched without regard to case.
#pragma once

#include <vector>

#include "windows.h"

struct MenuTemplateItem {
    const char* text;  // null for a separator
    UINT id;           // command id; ignored for a popup
    UINT flags;        // MF_GRAYED, MF_CHECKED, ...
    std::vector<MenuTemplateItem> popup;  // items of a popup; empty for a command
};

struct MenuTemplate {
    const char* name;
    std::vector<MenuTemplateItem> items;
};

struct DialogItemTemplate {
    const char* class_name;  // "button", "static", "edit", "listbox"
    const char* text;        // for SS_ICON the icon's name
    int id;
    int x, y, cx, cy;        // dialog units
    DWORD style;             // WS_CHILD and WS_VISIBLE are added
};

struct DialogTemplate {
    const char* name;
    DWORD style;
    int x, y, cx, cy;  // dialog units
    const char* caption;
    int point_size;    // the dialog font; 0 for the system font
    const char* face_name;
    std::vector<DialogItemTemplate> items;
};

struct ImageTemplate {
    const char* name;
    int width;
    int height;
    const char* pixels;  // width * height characters of the palette above
};

struct StringTemplate {
    UINT id;
    const char* text;
};

// One key of an accelerator table: with FVIRTKEY a virtual key and the FSHIFT, FCONTROL and
// FALT it is pressed with; without, a character.
struct AcceleratorTemplateEntry {
    BYTE flags;
    WORD key;
    UINT id;  // the command it sends
};

struct AcceleratorTemplate {
    const char* name;
    std::vector<AcceleratorTemplateEntry> entries;
};

struct ResourceTable {
    std::vector<MenuTemplate> menus;
    std::vector<DialogTemplate> dialogs;
    std::vector<ImageTemplate> icons;
    std::vector<ImageTemplate> bitmaps;
    std::vector<StringTemplate> strings;
    std::vector<AcceleratorTemplate> accelerators;
};

// The resources of the program's instance; the process entry installs them before WinMain.
void InstallResources(const ResourceTable* table);
const ResourceTable* InstalledResources();

// The colour of a pixel-art character, 0x00RRGGBB; -1 for transparent or unknown.
long ResourcePixelColor(char c);
