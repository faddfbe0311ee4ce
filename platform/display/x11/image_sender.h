// Sends rectangles of a window's pixels to its X window. On a 32-bit true-colour screen a
// rectangle goes straight from the pixels the platform drew; once shared memory is allowed
// and the server is on this machine, large rectangles go through a shared image instead of
// the socket. Nothing is kept: an exposed window is presented again from its own pixels.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <memory>
#include <vector>

#include "display/geometry.h"
#include "display/pixmap.h"

namespace display::x11 {

class ImageSender {
public:
    ImageSender() = default;
    ~ImageSender() { release(); }
    ImageSender(const ImageSender&) = delete;
    ImageSender& operator=(const ImageSender&) = delete;

    void start(::Display* connection, Visual* visual, int depth);
    // Lets large rectangles use shared memory from now on, when the server is on this machine
    // and has the extension. Setting it up costs a round trip and a segment, which the first
    // frame is better off without.
    void allow_shared_memory();
    // Gives back the shared segment; before the connection closes.
    void release();

    // The X pixel value of an 0x00RRGGBB colour.
    unsigned long pixel_value(uint32_t rgb) const;

    // Shows `source` of `pixels` in `window` with its top left corner at (x, y). The pixels
    // are the screen's own (a window's pixels are kept at the screen's resolution): nothing is
    // enlarged here.
    void send(::Window window, GC gc, const Pixmap& pixels, const IRect& source, int x, int y);

private:
    bool shared_image_for(int width, int height);
    // The server may still be reading the shared image of the last put.
    void wait_for_server();
    void convert(const Pixmap& pixels, const IRect& from, XImage* image);

    ::Display* connection_ = nullptr;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    bool plain_rgb_ = false;  // 32-bit 0x00RRGGBB in host order: the pixels go as they are
    int red_shift_ = 0, green_shift_ = 0, blue_shift_ = 0;
    unsigned long red_mask_ = 0, green_mask_ = 0, blue_mask_ = 0;

    bool shared_allowed_ = false;
    XImage* shared_ = nullptr;
    // Xlib keeps a pointer to the segment's record in the image: it must not move.
    std::unique_ptr<XShmSegmentInfo> segment_;
    bool put_outstanding_ = false;
    std::vector<char> scratch_;  // a converted rectangle on its way through the socket
};

}  // namespace display::x11
