// Text as the text calls (TextOut, DrawText, GetTextMetrics, GetTextExtent) measure and draw
// it: through the face the context's device sets it in.
#pragma once

#include "device_context.h"
#include "gdi/fonts/realized_font.h"

namespace gdi {

// A font as a device sets text in it.
class TextFace {
public:
    virtual ~TextFace() = default;
    virtual const TEXTMETRIC& metrics() const = 0;
    virtual int advance(unsigned char byte) const = 0;
    // The run's width: its advances, without the overhang.
    virtual int width(const char* text, int count) const = 0;
    // Draws `count` bytes with the cell's top-left at (x, y), in the context's text colour,
    // over its background when the context is opaque.
    virtual void draw(DeviceContext& dc, int x, int y, const char* text, int count) = 0;
};

// The raster face: the realized font's glyphs blended through the device's paint operations,
// the cell filled when the context is opaque, the font's underline and strike-out; nothing is
// drawn outside the cell.
class RasterFace final : public TextFace {
public:
    explicit RasterFace(RealizedFont& font) : font_(font) {}
    const TEXTMETRIC& metrics() const override { return font_.metrics(); }
    int advance(unsigned char byte) const override { return font_.advance(byte); }
    int width(const char* text, int count) const override { return font_.width(text, count); }
    void draw(DeviceContext& dc, int x, int y, const char* text, int count) override;

private:
    RealizedFont& font_;
};

// The realized font selected into a context; null only when no font can be loaded.
RealizedFont* context_font(const DeviceContext& dc);

// A one-pixel-high underline from x to right below the run at (x, y), as under a mnemonic.
void draw_mnemonic_underline(DeviceContext& dc, const TEXTMETRIC& metrics, int x, int right, int y);

}  // namespace gdi
