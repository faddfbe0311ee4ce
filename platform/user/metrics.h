// System metrics and colours, from the screen profile.
#pragma once

#include <windows.h>

namespace user {

// Thickness of the decoration around a client area for a window of this style.
struct Decoration {
    int left = 0;
    int top = 0;  // frame, caption and menu bar
    int right = 0;
    int bottom = 0;
    int caption = 0;  // height of the caption bar inside `top`, 0 for none
    int menu = 0;     // height of the menu bar inside `top`, 0 for none
    int frame = 0;    // frame thickness on each side
    int vscroll = 0;  // width of a vertical scroll bar inside `right`
};

Decoration decoration_for(DWORD style, DWORD exStyle, bool hasMenu, bool isChild);

}  // namespace user
