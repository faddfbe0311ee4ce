// The scale of a high-resolution screen (display/scale.h), from the desktop's Xft.dpi.
#pragma once

#include "display/scale.h"

namespace display::x11 {

// Xft.dpi from the text of the X resource database (the RESOURCE_MANAGER property); 0 when
// it is not there or not a number.
int dpi_from_resources(const char* resources);
// 1 below 144 dots per inch, 3/2 from 144, and dpi / 96 in whole steps from 192; but never so
// much that the program's screen becomes smaller than the 640 x 480 it was made for (a screen
// already smaller keeps 1). An absurd dpi thus gives the largest scale the screen allows.
Scale scale_for_dpi(int dpi, int screenWidth, int screenHeight);

}  // namespace display::x11
