// Drawing runs of text, shared by TextOut and DrawText.
#pragma once

#include "device_context.h"
#include "realized_font.h"

namespace gdi {

// The realized font selected into a context; null only when no font can be loaded.
RealizedFont* context_font(const DeviceContext& dc);

// Draws `count` bytes with the cell's top-left at (x, y): the cell filled with the background
// colour when the context is opaque, the glyphs blended in the text colour, the font's
// underline and strike-out. Nothing is drawn outside the cell.
void draw_run(DeviceContext& dc, RealizedFont& font, int x, int y, const char* text, int count);

// A one-pixel-high underline from x to right below the run at (x, y), as under a mnemonic.
void draw_mnemonic_underline(DeviceContext& dc, const RealizedFont& font, int x, int right, int y);

}  // namespace gdi
