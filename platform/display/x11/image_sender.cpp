/*
 * Puts rectangles of 0x00RRGGBB pixels into an X window by one of three paths: a reused shared
 * image for large rectangles, the caller's own buffer when its format already matches the
 * screen's, or a scratch buffer of converted pixels. start() comes first, because it supplies the
 * connection, masks and shifts that the rest relies on. After a shared put the server may still be
 * reading, so the code waits before it writes to that image again or frees it. When shared memory
 * cannot be set up, sending falls back to the socket.
 */
#include "image_sender.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "x11_errors.h"
#include "xshm_library.h"

namespace display::x11 {

namespace {

// Below this many pixels a rectangle costs less through the socket than through a shared
// image, whose copy and round trip are paid whatever its size.
constexpr long shared_threshold = 256 * 256;

// Where an 8-bit colour channel goes in a mask: a positive shift is to the left.
int shift_for_mask(unsigned long mask) {
    if (!mask) return 0;
    // The shift brings bit 7 of a channel to the mask's top bit: 0xF800 has its top bit at 15 and
    // gives 8, while 0x1F has it at 4 and gives -3, dropping the three lowest bits.
    int top = 63 - std::countl_zero(static_cast<unsigned long long>(mask));
    return top - 7;
}

unsigned long place(uint32_t channel, int shift, unsigned long mask) {
    unsigned long value = shift >= 0 ? static_cast<unsigned long>(channel) << shift : channel >> -shift;
    return value & mask;
}

// A connection through a local socket can share memory with the server.
bool local_connection(::Display* connection) {
    // ":0" and "unix:0" count as local; a name with a host in front, such as "localhost:10", does
    // not.
    const char* name = DisplayString(connection);
    return name && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

XImage* create_shared(::Display* connection, Visual* visual, int depth, int width, int height,
                      XShmSegmentInfo& segment) {
    // The library pointer is used untested: shared_allowed_ becomes true only after xshm() has
    // returned one.
    const XShmLibrary& shm = *xshm();
    XImage* image = shm.CreateImage(connection, visual, unsigned(depth), ZPixmap, nullptr, &segment,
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
    // shmat reports failure with -1, not with a null pointer.
    if (segment.shmaddr != reinterpret_cast<char*>(-1)) {
        // A refused attach arrives as an X error event rather than as a return value, so the trap
        // decides whether it worked.
        ErrorTrap trap(connection);
        shm.Attach(connection, &segment);
        attached = !trap.failed();
    }
    // Marked for removal at once: the segment goes when both sides have detached, even if
    // this process dies.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
        // The memory belongs to the segment, not to the image, and is already unmapped here.
        image->data = nullptr;
        XDestroyImage(image);
        return nullptr;
    }
    return image;
}

}  // namespace

void ImageSender::start(::Display* connection, Visual* visual, int depth) {
    connection_ = connection;
    visual_ = visual;
    depth_ = depth;
    red_mask_ = visual->red_mask;
    green_mask_ = visual->green_mask;
    blue_mask_ = visual->blue_mask;
    // pixel_value leaves red at bit 16 and green at bit 8, so those offsets come off the shifts.
    // For a green mask of 0x7E0 the shift is 3 - 8 = -5: 0xFF00 becomes 0x7F8, and the mask cuts
    // it to 0x7E0.
    red_shift_ = shift_for_mask(red_mask_) - 16;
    green_shift_ = shift_for_mask(green_mask_) - 8;
    blue_shift_ = shift_for_mask(blue_mask_);
    // The depth alone does not tell how many bits a pixel takes or in which byte order, so a 1 x 1
    // image without data is made to ask Xlib. If that fails, plain_rgb_ stays false and pixels are
    // converted one by one.
    XImage* probe = XCreateImage(connection, visual, unsigned(depth), ZPixmap, 0, nullptr, 1, 1, 32, 0);
    plain_rgb_ = probe && probe->bits_per_pixel == 32 && red_mask_ == 0xFF0000 && green_mask_ == 0xFF00 &&
                 blue_mask_ == 0xFF &&
                 probe->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
    if (probe) XDestroyImage(probe);
}

void ImageSender::allow_shared_memory() {
    // The order matters: each test relies on the one before it, and the extension is queried
    // through the library just found.
    shared_allowed_ = connection_ && local_connection(connection_) && xshm() && xshm()->QueryExtension(connection_);
}

void ImageSender::release() {
    if (!shared_) return;
    // The server must be done with the last put before the memory is taken away.
    wait_for_server();
    xshm()->Detach(connection_, segment_.get());
    shmdt(segment_->shmaddr);
    shared_->data = nullptr;
    XDestroyImage(shared_);
    shared_ = nullptr;
    segment_.reset();
}

unsigned long ImageSender::pixel_value(uint32_t rgb) const {
    // The channels are spread from 0x00RRGGBB: red at 16, green at 8 and blue at 0.
    uint32_t red = rgb & 0xFF0000, green = rgb & 0xFF00, blue = rgb & 0xFF;
    return place(red, red_shift_, red_mask_) | place(green, green_shift_, green_mask_) |
           place(blue, blue_shift_, blue_mask_);
}

bool ImageSender::shared_image_for(int width, int height) {
    if (!shared_allowed_) return false;
    // A larger image serves smaller rectangles too; they use its top left corner.
    if (shared_ && shared_->width >= width && shared_->height >= height) return true;
    // Neither side shrinks: an 800 x 600 image asked for 1000 x 400 becomes 1000 x 600, so
    // rectangles of alternating shapes do not cause a new segment each time.
    int w = std::max(width, shared_ ? shared_->width : 0), h = std::max(height, shared_ ? shared_->height : 0);
    release();
    auto segment = std::make_unique<XShmSegmentInfo>();
    XImage* image = create_shared(connection_, visual_, depth_, w, h, *segment);
    if (!image) {
        // The server refused the segment: the socket it is from now on.
        shared_allowed_ = false;
        return false;
    }
    shared_ = image;
    segment_ = std::move(segment);
    return true;
}

void ImageSender::wait_for_server() {
    if (!put_outstanding_) return;
    // The put asks for no completion event, so a full round trip is what proves the server has
    // processed it.
    XSync(connection_, False);
    put_outstanding_ = false;
}

// `from` must already be clipped to `pixels`, and the image must be at least as large as `from`;
// neither is tested here.
void ImageSender::convert(const Pixmap& pixels, const IRect& from, XImage* image) {
    for (int row = from.top; row < from.bottom; ++row) {
        const uint32_t* line = pixels.row(row) + from.left;
        int y = row - from.top;
        char* target = image->data + size_t(y) * image->bytes_per_line;
        if (plain_rgb_) {
            // Rows are copied singly because the image's line may be longer than the rectangle's.
            std::memcpy(target, line, size_t(from.width()) * 4);
            continue;
        }
        for (int x = 0; x < from.width(); ++x) XPutPixel(image, x, y, pixel_value(line[x]));
    }
}

void ImageSender::send(::Window window, GC gc, const Pixmap& pixels, const IRect& source, int x, int y) {
    if (!connection_) return;
    IRect from = source.intersect({0, 0, pixels.width, pixels.height});
    if (from.empty()) return;
    int width = from.width(), height = from.height();

    // 256 x 256 pixels already take the shared path; 300 x 200, being 60000, do not. A failed
    // setup falls through to the socket paths below.
    if (long(width) * height >= shared_threshold && shared_image_for(width, height)) {
        // Without this wait, the new pixels could show up in the previous put.
        wait_for_server();
        convert(pixels, from, shared_);
        xshm()->PutImage(connection_, window, gc, shared_, 0, 0, x, y, unsigned(width), unsigned(height), False);
        put_outstanding_ = true;
        return;
    }
    if (plain_rgb_) {
        // The pixels themselves: Xlib has sent them by the time XPutImage returns.
        XImage* image = XCreateImage(connection_, visual_, unsigned(depth_), ZPixmap, 0,
                                     reinterpret_cast<char*>(const_cast<uint32_t*>(pixels.pixels.data())),
                                     unsigned(pixels.width), unsigned(pixels.height), 32, pixels.width * 4);
        if (!image) return;
        XPutImage(connection_, window, gc, image, from.left, from.top, x, y, unsigned(width), unsigned(height));
        // XDestroyImage would free the data it finds, and these pixels belong to the caller's
        // Pixmap.
        image->data = nullptr;
        XDestroyImage(image);
        return;
    }
    XImage* image = XCreateImage(connection_, visual_, unsigned(depth_), ZPixmap, 0, nullptr, unsigned(width),
                                 unsigned(height), 32, 0);
    if (!image) return;
    // The image is created without data first, because its line length is needed to size the
    // buffer. The vector is kept between calls, so later rectangles can reuse its memory.
    scratch_.resize(size_t(image->bytes_per_line) * height);
    image->data = scratch_.data();
    convert(pixels, from, image);
    XPutImage(connection_, window, gc, image, 0, 0, x, y, unsigned(width), unsigned(height));
    image->data = nullptr;
    XDestroyImage(image);
}

}  // namespace display::x11
