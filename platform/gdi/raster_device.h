// The device of window and memory contexts: a pixmap, seen through an origin and a clip.
#pragma once

#include "device.h"

namespace gdi {

class RasterDevice : public Device {
public:
    // The context's (0, 0) is (originX, originY) of `target`; `clip` is in target coordinates.
    // With a scale, the target's pixels are device pixels and every coordinate, the clip's
    // too, is logical: each logical pixel covers the device pixels scale.device() gives it.
    RasterDevice(display::Pixmap* target, int originX, int originY, const display::Region& clip,
                 PixelFormat format, display::Scale scale = {});

    // Memory contexts draw into whichever bitmap is selected.
    void retarget(display::Pixmap* target, PixelFormat format);

    bool can_draw() const override { return true; }
    display::Region visible() const override;
    PixelFormat format() const override { return format_; }
    int capability(int index) const override { return display_capability(index); }
    display::Scale scale() const override { return scale_; }

    void fill(const display::IRect& r, uint32_t pixel) override;
    void combine(const display::IRect& r, uint8_t rop, uint32_t pattern) override;
    void blit(const display::IRect& r, const display::Pixmap& source, int sourceX, int sourceY,
              uint8_t rop, uint32_t pattern, const std::vector<bool>* mask) override;
    void blend(const display::IRect& r, const Coverage& glyph, uint32_t pixel) override;
    void blend_fine(const display::IRect& r, const Coverage& glyph, int anchorX, int anchorY, uint32_t pixel) override;
    void blit_fine(const display::IRect& r, const display::Pixmap& picture, int anchorX, int anchorY,
                   const std::vector<bool>* mask) override;
    void fill_fine(const display::IRect& r, const display::IRect& pixels, int anchorX, int anchorY,
                   uint32_t pixel) override;
    bool read(int x, int y, uint32_t& pixel) const override;
    void read(const display::IRect& r, display::Pixmap& out) const override;

    display::Pixmap* pixmap() override { return target_; }
    // Whether any drawing call reached the target: a context that only measured changed
    // nothing there.
    bool drawn() const { return drawn_; }

private:
    // r in target coordinates, cut to the pixmap as it is now (a window's pixmap may have
    // been resized since the context was made).
    display::IRect in_target(const display::IRect& r) const;
    // The device pixels of r (context coordinates), cut to the pixmap.
    display::IRect device_pixels(const display::IRect& r) const;
    // Blends coverage whose top-left is at device pixel (x, y) over the device pixels `area`.
    void blend_device(const display::IRect& area, const Coverage& glyph, int x, int y, uint32_t pixel);

    display::Pixmap* target_;
    int originX_;
    int originY_;
    display::Region clip_;  // target coordinates
    bool whole_target_;     // memory contexts: the clip is the bitmap itself
    PixelFormat format_;
    display::Scale scale_;
    bool drawn_ = false;
};

// The device of information contexts: the display's capabilities and no pixels.
class InformationDevice : public Device {
public:
    bool can_draw() const override { return false; }
    display::Region visible() const override { return {}; }
    PixelFormat format() const override { return PixelFormat::TrueColor; }
    int capability(int index) const override { return display_capability(index); }
    void fill(const display::IRect&, uint32_t) override {}
    void combine(const display::IRect&, uint8_t, uint32_t) override {}
    void blit(const display::IRect&, const display::Pixmap&, int, int, uint8_t, uint32_t,
              const std::vector<bool>*) override {}
    void blend(const display::IRect&, const Coverage&, uint32_t) override {}
    bool read(int, int, uint32_t&) const override { return false; }
    void read(const display::IRect& r, display::Pixmap& out) const override {
        out = display::Pixmap(r.width(), r.height());
    }
};

}  // namespace gdi
