// The pictures on the standard tool button faces, as pixel art in the letters of resources.h.
#pragma once

namespace bttncur {

constexpr int IMAGE_WIDTH = 16;
constexpr int IMAGE_HEIGHT = 15;
constexpr int IMAGE_COUNT = 8;

// IMAGE_WIDTH * IMAGE_HEIGHT letters, row by row; '.' lets the face show through.
extern const char* const ToolImages[IMAGE_COUNT];

}  // namespace bttncur
