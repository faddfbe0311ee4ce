// Finding the program's resources by name (without regard to case).
#pragma once

#include <resources.h>

#include <vector>

#include "display/pixmap.h"

namespace user {

const MenuTemplate* find_menu_template(LPCSTR name);
const DialogTemplate* find_dialog_template(LPCSTR name);
const ImageTemplate* find_image(const std::vector<ImageTemplate>& images, LPCSTR name);
// The pixels of pixel art; with a mask, which of them are opaque.
display::Pixmap image_pixels(const ImageTemplate& image, std::vector<bool>* mask);

}  // namespace user
