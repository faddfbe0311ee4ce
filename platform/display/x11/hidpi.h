// The scale of a high-resolution screen: the program draws at 96 dots per inch, and a screen
// of 192 or more gets every pixel as a square of whole pixels.
#pragma once

namespace display::x11 {

// Xft.dpi from the text of the X resource database (the RESOURCE_MANAGER property); 0 when
// it is not there or not a number.
int dpi_from_resources(const char* resources);
// 1 below 192 dots per inch, otherwise dpi / 96.
int scale_for_dpi(int dpi);

}  // namespace display::x11
