// The yardstick for start-up and typing: a bare Xlib program that maps one window of the
// program's client size and puts its pixels, all white, with one XPutImage, then waits. Its
// background is black, so that white shows only once it has put them. A key press turns the
// first form field's area black or back to white and puts that area alone, as the program
// redraws a field when a character is typed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

#include "bare_pixels.h"

namespace {

constexpr int width = 412, height = 340;
// The first form field inside the window, as the program lays it out on a 640 x 480 screen.
constexpr int fieldX = 69, fieldY = 83, fieldW = 266, fieldH = 20;

}  // namespace

int main() {
    ::Display* connection = XOpenDisplay(nullptr);
    if (!connection) return 1;
    int screen = DefaultScreen(connection);
    ::Window window = XCreateSimpleWindow(connection, RootWindow(connection, screen), 114, 72, width, height, 0, 0, 0);
    XSelectInput(connection, window, ExposureMask | KeyPressMask);
    XMapWindow(connection, window);
    XImage* image = XCreateImage(connection, DefaultVisual(connection, screen), unsigned(DefaultDepth(connection, screen)),
                                 ZPixmap, 0, nullptr, width, height, 32, 0);
    image->data = static_cast<char*>(std::malloc(size_t(image->bytes_per_line) * height));
    fill_image(image, 0xFFFFFF);
    GC gc = DefaultGC(connection, screen);
    bool dark = false;
    for (;;) {
        XEvent event;
        XNextEvent(connection, &event);
        if (event.type == Expose && event.xexpose.count == 0) {
            XPutImage(connection, window, gc, image, 0, 0, 0, 0, width, height);
            XFlush(connection);
        } else if (event.type == KeyPress) {
            dark = !dark;
            for (int y = fieldY; y < fieldY + fieldH; ++y)
                for (int x = fieldX; x < fieldX + fieldW; ++x) XPutPixel(image, x, y, dark ? 0 : 0xFFFFFF);
            XPutImage(connection, window, gc, image, fieldX, fieldY, fieldX, fieldY, fieldW, fieldH);
            XFlush(connection);
        }
    }
}
