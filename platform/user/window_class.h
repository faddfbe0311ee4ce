// Window classes: the program's, and the predefined control classes of the platform.
#pragma once

#include <windows.h>

#include <string>

namespace user {

struct WindowClass {
    std::string name;  // compared without regard to case
    UINT style = 0;
    WINDOWPROC procedure = nullptr;
    int class_extra = 0;
    int window_extra = 0;
    HINSTANCE instance;
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;  // a brush, or a system colour index + 1
    std::string menu_name;
    bool has_menu_name = false;
    bool predefined = false;
    int windows = 0;  // windows of this class alive: such a class cannot be unregistered
};

WindowClass* find_class(LPCSTR name);

// Registers a class of the platform itself (the controls), available to every instance.
void register_system_class(const char* name, UINT style, WINDOWPROC procedure, int windowExtra,
                           HBRUSH background);

// Fills `rect` (client coordinates of hdc's window) with the class background of `hwnd`.
void erase_with_class_background(HWND hwnd, HDC hdc, const RECT& rect);

// The brush a class background value stands for: a brush handle, or a system colour + 1.
HBRUSH background_brush(HBRUSH classBackground, bool& temporary);

}  // namespace user
