// The yardstick for start-up: a bare Xlib program that maps one window and paints it once,
// white, then waits to be ended. Its background is black, so that white shows only once it
// has painted.
#include <X11/Xlib.h>
#include <unistd.h>

int main() {
    ::Display* connection = XOpenDisplay(nullptr);
    if (!connection) return 1;
    int screen = DefaultScreen(connection);
    ::Window window = XCreateSimpleWindow(connection, RootWindow(connection, screen), 114, 72, 412, 340, 0, 0, 0);
    XSelectInput(connection, window, ExposureMask);
    XMapWindow(connection, window);
    for (;;) {
        XEvent event;
        XNextEvent(connection, &event);
        if (event.type == Expose) {
            GC gc = DefaultGC(connection, screen);
            XSetForeground(connection, gc, 0xFFFFFF);
            XFillRectangle(connection, window, gc, 0, 0, 412, 340);
            XFlush(connection);
        }
    }
}
