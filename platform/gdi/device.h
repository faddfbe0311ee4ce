// What a device context draws on. The drawing calls compute their geometry, clip it to the
// context's clip region and hand the device rectangles, blocks of pixels and glyph coverage to
// paint, so that one more kind of device (a printer page, say) needs only these operations,
// and the font it sets text in where that is not the raster one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "display/geometry.h"
#include "display/pixmap.h"
#include "display/scale.h"

namespace gdi {

struct DeviceContext;
class PrinterDevice;
class TextFace;

// The colours a device can hold; what is written to a coarser one is reduced to its colours.
enum class PixelFormat { Monochrome, Vga16, TrueColor };

// Anti-aliased coverage of a glyph (0 none .. 255 full), placed with its top-left at (x, y).
struct Coverage {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    int x = 0;
    int y = 0;
};

// All coordinates are those of the device context. Every rectangle handed to a paint
// operation has already been clipped to the context's clip region, itself inside visible().
class Device {
public:
    virtual ~Device() = default;

    // False for information contexts: they measure but do not draw.
    virtual bool can_draw() const = 0;
    // The pixels that exist and may be touched.
    virtual display::Region visible() const = 0;
    virtual PixelFormat format() const = 0;
    // GetDeviceCaps.
    virtual int capability(int index) const = 0;
    // Device pixels a pixel of the context covers (display/scale.h): more than one on the
    // windows of a high-resolution screen.
    virtual display::Scale scale() const { return {}; }

    // Sets every pixel of r to `pixel` (0x00RRGGBB).
    virtual void fill(const display::IRect& r, uint32_t pixel) = 0;
    // Applies a ternary raster operation that does not use a source (pattern and destination).
    virtual void combine(const display::IRect& r, uint8_t rop, uint32_t pattern) = 0;
    // Applies a ternary raster operation with `source`, whose (0, 0) lies at (sourceX, sourceY)
    // of the context; where `mask` is given (one entry a source pixel) only where it is true.
    virtual void blit(const display::IRect& r, const display::Pixmap& source, int sourceX, int sourceY,
                      uint8_t rop, uint32_t pattern, const std::vector<bool>* mask) = 0;
    // Blends `pixel` over r by the glyph's coverage.
    virtual void blend(const display::IRect& r, const Coverage& glyph, uint32_t pixel) = 0;
    // On a device of a scale other than 1, what is drawn for its resolution: a glyph rendered
    // at the device's size, or a picture drawn for it, with its top-left `glyph.x`, `glyph.y`
    // device pixels off the device pixel that holds (anchorX, anchorY) of the context; only
    // within r (context coordinates). A device of scale 1 has nothing finer than blend() and
    // blit(), and ignores these.
    virtual void blend_fine(const display::IRect&, const Coverage&, int, int, uint32_t) {}
    virtual void blit_fine(const display::IRect&, const display::Pixmap&, int, int, const std::vector<bool>*) {}
    // Sets the device pixels `pixels` (placed as a glyph is) to `pixel`: shapes drawn at the
    // device's resolution.
    virtual void fill_fine(const display::IRect&, const display::IRect&, int, int, uint32_t) {}
    // The pixel at (x, y), or false where there is none to read.
    virtual bool read(int x, int y, uint32_t& pixel) const = 0;
    // Copies r into `out` (resized to r); pixels that cannot be read are left black.
    virtual void read(const display::IRect& r, display::Pixmap& out) const = 0;

    // The font the context's text is measured and drawn in on this device (text.h). The
    // default is the raster one: the realized font's glyphs, painted with blend(); null only
    // when no font can be loaded. A printer sets its own font as real text.
    virtual std::unique_ptr<TextFace> text_face(const DeviceContext& dc);

    // The pixels drawn into, for raster devices.
    virtual display::Pixmap* pixmap() { return nullptr; }
    // Printer pages, which answer the printer escapes.
    virtual PrinterDevice* printer() { return nullptr; }
};

// The sixteen colours of the VGA, as 0x00RRGGBB, in the order of their indexes.
inline constexpr uint32_t vga_palette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Reduces a pixel to what a device of `format` holds.
uint32_t reduce_to_format(uint32_t pixel, PixelFormat format);

// The display's answers to GetDeviceCaps, shared by every raster and information context.
int display_capability(int index);

}  // namespace gdi
