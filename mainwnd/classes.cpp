// The program's three window classes; the first running copy registers them for all.
#include "bars/bars.h"
#include "mainwnd/mainwnd.h"

int RegisterClasses() {
    WNDCLASS wc = {};

    wc.style = CS_VREDRAW | CS_HREDRAW | CS_BYTEALIGNWINDOW;
    wc.lpfnWndProc = TOOLBARWNDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInst;
    wc.hIcon = LoadIcon(HINSTANCE(), IDI_APPLICATION);
    wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    wc.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
    wc.lpszMenuName = NULL;
    wc.lpszClassName = "Toolbar";
    RegisterClass(&wc);

    wc.lpfnWndProc = STATBARWNDPROC;
    wc.lpszClassName = "Statbar";
    RegisterClass(&wc);

    // The main window is erased in the window colour (a system colour + 1 as its brush).
    wc.lpfnWndProc = WNDPROC;
    wc.hIcon = LoadIcon(hInst, "QUORVANE3");
    wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
    wc.lpszMenuName = "QUORVANE3";
    wc.lpszClassName = "QUORVANE3";
    return RegisterClass(&wc) ? 0 : -1;
}
