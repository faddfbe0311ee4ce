// The pixels of one window as the X server gets them: an XImage of the native area at screen
// resolution, in shared memory when the server is on this machine. It keeps the last presented
// picture, so that an exposed window is drawn again without the program.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <memory>

#include "display/geometry.h"
#include "display/pixmap.h"

namespace display::x11 {

class SurfaceImage {
public:
    SurfaceImage() = default;
    ~SurfaceImage() { release(); }
    SurfaceImage(const SurfaceImage&) = delete;
    SurfaceImage& operator=(const SurfaceImage&) = delete;

    // Makes an image of width x height pixels (at least 1 x 1) filled with `fill`; the former
    // picture is kept where the sizes overlap. False when no memory could be had.
    bool resize(::Display* connection, Visual* visual, int depth, int width, int height,
                bool shared, uint32_t fill);
    void release();
    int width() const { return image_ ? image_->width : 0; }
    int height() const { return image_ ? image_->height : 0; }

    // Copies `source` of `pixels` into the image with its top left corner at (x, y), every
    // pixel as a scale x scale square. The parts outside the image are left out.
    void write(const Pixmap& pixels, const IRect& source, int x, int y, int scale);
    // The X pixel value of an 0x00RRGGBB colour in this image's format.
    unsigned long pixel_value(uint32_t rgb) const;
    // Sends `area` of the image (clipped to it) to the same place in `window`.
    void put(::Window window, GC gc, const IRect& area);

private:
    // The server may still be reading shared memory from the last put.
    void wait_for_server();
    void store(int x, int y, uint32_t rgb);

    ::Display* connection_ = nullptr;
    XImage* image_ = nullptr;
    // Xlib keeps a pointer to the segment's record in the image: it must not move.
    std::unique_ptr<XShmSegmentInfo> segment_;
    bool put_outstanding_ = false;
    bool plain_rgb_ = false;  // 32-bit 0x00RRGGBB in host order: rows are copied as they are
    int red_shift_ = 0, green_shift_ = 0, blue_shift_ = 0;
    unsigned long red_mask_ = 0, green_mask_ = 0, blue_mask_ = 0;
};

}  // namespace display::x11
