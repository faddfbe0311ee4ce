/*
 * Holds a window's picture in an XImage, in shared memory when that is asked for and works,
 * otherwise in ordinary memory. resize() must succeed before anything is drawn: it creates the
 * image, works out the pixel format and carries over the old picture. write() then changes the
 * image alone, and put() sends part of it to the window. As the server may read shared memory
 * after put() has returned, the methods that change or free the image wait for it first. A
 * non-null segment_ marks the image as shared and decides how it is sent and freed.
 */
#include "surface_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "x11_errors.h"

namespace display::x11 {

namespace {

// Where an 8-bit colour channel goes in a mask: a positive shift is to the left.
int shift_for_mask(unsigned long mask) {
    if (!mask) return 0;
    // A mask of 0x7C00 has its top bit at 14 and gives 7; a mask of 0xFF gives 0.
    int top = 63 - std::countl_zero(static_cast<unsigned long long>(mask));
    return top - 7;
}

unsigned long place(uint32_t channel, int shift, unsigned long mask) {
    unsigned long value = shift >= 0 ? static_cast<unsigned long>(channel) << shift : channel >> -shift;
    // In a field narrower than 8 bits the channel's low bits would spill into the neighbouring
    // channel; the mask removes them.
    return value & mask;
}

// Each failure undoes the steps taken so far and returns null, which lets resize() fall back to
// ordinary memory.
XImage* create_shared(::Display* connection, Visual* visual, int depth, int width, int height,
                      XShmSegmentInfo& segment) {
    XImage* image = XShmCreateImage(connection, visual, unsigned(depth), ZPixmap, nullptr, &segment,
                                    unsigned(width), unsigned(height));
    if (!image) return nullptr;
    segment.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (segment.shmid < 0) {
        XDestroyImage(image);
        return nullptr;
    }
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    bool attached = false;
    if (segment.shmaddr != reinterpret_cast<char*>(-1)) {
        // XShmAttach itself does not tell that the server refused; the refusal comes as an X
        // error, which the trap catches.
        ErrorTrap trap(connection);
        XShmAttach(connection, &segment);
        attached = !trap.failed();
    }
    // Marked for removal at once: the segment goes when both sides have detached, even if
    // this process dies.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        return nullptr;
    }
    return image;
}

XImage* create_plain(::Display* connection, Visual* visual, int depth, int width, int height) {
    XImage* image = XCreateImage(connection, visual, unsigned(depth), ZPixmap, 0, nullptr,
                                 unsigned(width), unsigned(height), 32, 0);
    if (!image) return nullptr;
    // XDestroyImage releases this buffer with free, so it must come from the malloc family.
    image->data = static_cast<char*>(std::calloc(size_t(image->bytes_per_line), size_t(height)));
    if (!image->data) {
        XDestroyImage(image);
        return nullptr;
    }
    return image;
}

}  // namespace

bool SurfaceImage::resize(::Display* connection, Visual* visual, int depth, int width, int height,
                          bool shared, uint32_t fill) {
    width = std::max(1, width);
    height = std::max(1, height);
    // An image of the same size stays untouched: `fill` is not applied, and a different `shared`
    // has no effect.
    if (image_ && image_->width == width && image_->height == height) return true;
    wait_for_server();
    auto segment = std::make_unique<XShmSegmentInfo>();
    XImage* image = shared ? create_shared(connection, visual, depth, width, height, *segment) : nullptr;
    if (!image) {
        // An empty segment is what later makes put() and release() treat the image as ordinary
        // memory.
        segment.reset();
        image = create_plain(connection, visual, depth, width, height);
    }
    // The members have not been changed yet, so after a failure the former image remains usable.
    if (!image) return false;

    // The old image is set aside rather than freed, since its pixels are copied after the new one
    // has been filled; store() already needs image_ and the format fields to describe the new one.
    XImage* old = image_;
    std::unique_ptr<XShmSegmentInfo> oldSegment = std::move(segment_);
    connection_ = connection;
    image_ = image;
    segment_ = std::move(segment);
    red_mask_ = visual->red_mask;
    green_mask_ = visual->green_mask;
    blue_mask_ = visual->blue_mask;
    // Red starts at bit 16, hence the subtraction: a 10-bit red mask of 0x3FF00000 gives 22 - 16 =
    // 6, and 0xFF0000 moves to 0x3FC00000.
    red_shift_ = shift_for_mask(red_mask_) - 16;
    green_shift_ = shift_for_mask(green_mask_) - 8;
    blue_shift_ = shift_for_mask(blue_mask_);
    plain_rgb_ = image->bits_per_pixel == 32 && red_mask_ == 0xFF0000 && green_mask_ == 0xFF00 &&
                 blue_mask_ == 0xFF && image->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
    for (int y = 0; y < height; ++y) {
        if (plain_rgb_)
            std::fill_n(reinterpret_cast<uint32_t*>(image_->data + size_t(y) * image_->bytes_per_line), width,
                        fill & 0xFFFFFF);
        else
            for (int x = 0; x < width; ++x) store(x, y, fill);
    }
    if (old) {
        // Going from 800 x 600 to 1000 x 400 keeps 800 x 400, and the 200 columns on the right
        // show `fill`.
        int keepWidth = std::min(width, old->width), keepHeight = std::min(height, old->height);
        for (int y = 0; y < keepHeight; ++y)
            for (int x = 0; x < keepWidth; ++x) XPutPixel(image_, x, y, XGetPixel(old, x, y));
        // A shared image is detached and unmapped by hand; an ordinary one has its data freed by
        // XDestroyImage.
        if (oldSegment) {
            XShmDetach(connection, oldSegment.get());
            shmdt(oldSegment->shmaddr);
            old->data = nullptr;
        }
        XDestroyImage(old);
    }
    return true;
}

void SurfaceImage::release() {
    if (!image_) return;
    // Unmapping while a put is outstanding would take the memory from under it.
    wait_for_server();
    if (segment_) {
        XShmDetach(connection_, segment_.get());
        shmdt(segment_->shmaddr);
        image_->data = nullptr;
    }
    XDestroyImage(image_);
    image_ = nullptr;
    segment_.reset();
}

unsigned long SurfaceImage::pixel_value(uint32_t rgb) const {
    // The channels are spread from 0x00RRGGBB: red at 16, green at 8 and blue at 0.
    uint32_t red = rgb & 0xFF0000, green = rgb & 0xFF00, blue = rgb & 0xFF;
    return place(red, red_shift_, red_mask_) | place(green, green_shift_, green_mask_) |
           place(blue, blue_shift_, blue_mask_);
}

// The coordinates are not tested here; callers keep them inside the image.
void SurfaceImage::store(int x, int y, uint32_t rgb) {
    if (plain_rgb_)
        reinterpret_cast<uint32_t*>(image_->data + size_t(y) * image_->bytes_per_line)[x] = rgb & 0xFFFFFF;
    else
        XPutPixel(image_, x, y, pixel_value(rgb));
}

void SurfaceImage::write(const Pixmap& pixels, const IRect& source, int x, int y, int scale) {
    if (!image_) return;
    wait_for_server();
    IRect from = source.intersect({0, 0, pixels.width, pixels.height});
    for (int row = from.top; row < from.bottom; ++row) {
        const uint32_t* line = pixels.row(row);
        for (int dy = 0; dy < scale; ++dy) {
            // Rows count from the clipped top, so with scale 2 the third row fills target rows y +
            // 4 and y + 5.
            int targetY = y + (row - from.top) * scale + dy;
            if (targetY < 0 || targetY >= image_->height) continue;
            if (scale == 1 && plain_rgb_) {
                // These bounds are relative to the rectangle. With x = -10, a width of 100 and an
                // image 80 wide, left is 10 and right is 90, so 80 pixels are copied, starting at
                // image column 0.
                int left = std::max(0, -x), right = std::min(from.width(), image_->width - x);
                if (left < right)
                    std::memcpy(image_->data + size_t(targetY) * image_->bytes_per_line + size_t(x + left) * 4,
                                line + from.left + left, size_t(right - left) * 4);
                continue;
            }
            for (int column = from.left; column < from.right; ++column) {
                for (int dx = 0; dx < scale; ++dx) {
                    int targetX = x + (column - from.left) * scale + dx;
                    // Testing each target pixel lets a magnified square be cut at the image's
                    // edge.
                    if (targetX >= 0 && targetX < image_->width) store(targetX, targetY, line[column]);
                }
            }
        }
    }
}

void SurfaceImage::put(::Window window, GC gc, const IRect& area) {
    if (!image_) return;
    // The clipped rectangle serves as both source and destination, so image and window coordinates
    // are the same.
    IRect r = area.intersect({0, 0, image_->width, image_->height});
    if (r.empty()) return;
    if (segment_) {
        XShmPutImage(connection_, window, gc, image_, r.left, r.top, r.left, r.top, unsigned(r.width()),
                     unsigned(r.height()), False);
        // Only the shared path sets this: XPutImage has taken its own copy of the pixels when it
        // returns, so nothing needs waiting for.
        put_outstanding_ = true;
    } else {
        XPutImage(connection_, window, gc, image_, r.left, r.top, r.left, r.top, unsigned(r.width()),
                  unsigned(r.height()));
    }
}

void SurfaceImage::wait_for_server() {
    // Skips the round trip when no shared put has been made since the last wait.
    if (!put_outstanding_) return;
    XSync(connection_, False);
    put_outstanding_ = false;
}

}  // namespace display::x11
