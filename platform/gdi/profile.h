// Screen profiles: the system font and the metrics of window decoration follow the screen, as
// they did with the display drivers of the platform's day. Below 1024 pixels wide the VGA
// profile applies, from 1024 on the large one.
#pragma once

#include "display/scale.h"

namespace gdi {

struct ScreenProfile {
    int char_width;   // average width of the system font
    int char_height;  // height of the system font, no external leading
    int frame;        // sizing frame, each side
    int dialog_frame;
    int border;
    int caption;
    int menu;
    int icon;
    int vscroll;      // vertical scroll bar width, and height of its arrow buttons
    int cursor;
};

const ScreenProfile& profile_for_screen(int width);

// The screen the platform runs on; set by the user layer when a display is installed.
void set_screen_size(int width, int height);
int screen_width();
int screen_height();
const ScreenProfile& screen_profile();
// Device pixels a logical pixel covers on that screen (display/scale.h); the profile follows
// the logical size, so a screen of 144 dots an inch keeps the metrics of its logical size.
void set_screen_scale(display::Scale scale);
display::Scale screen_scale();

}  // namespace gdi
