/*
 * Holds the screen's size and scale and picks one of two fixed metric tables by width, afresh at
 * each call, so a new size takes effect at once.
 */
#include "profile.h"

namespace gdi {

namespace {

constexpr ScreenProfile vga{7, 16, 4, 4, 1, 20, 18, 32, 17, 32};
constexpr ScreenProfile large{8, 20, 4, 4, 1, 24, 22, 32, 19, 32};

// Until set_screen_size() is called, this width selects the vga table.
int screenWidth = 640;
int screenHeight = 480;
display::Scale screenScale;

}  // namespace

const ScreenProfile& profile_for_screen(int width) { return width < 1024 ? vga : large; }

void set_screen_size(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

int screen_width() { return screenWidth; }
int screen_height() { return screenHeight; }
const ScreenProfile& screen_profile() { return profile_for_screen(screenWidth); }

void set_screen_scale(display::Scale scale) { screenScale = scale; }
display::Scale screen_scale() { return screenScale; }

}  // namespace gdi
