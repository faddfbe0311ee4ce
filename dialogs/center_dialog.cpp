// Placing a dialog over the centre of the main window's client area.
#include "dialogs/dialogs.h"
#include "mainwnd/mainwnd.h"

// The dialog may end up partly off the screen when the main window is near an edge; it is
// placed where the user is looking all the same.
BOOL CenterDialog(HWND dialog) {
    RECT rcDialog;
    GetWindowRect(dialog, &rcDialog);
    int16_t w = int16_t(rcDialog.right - rcDialog.left);
    int16_t h = int16_t(rcDialog.bottom - rcDialog.top);

    RECT rcMain;
    GetClientRect(hwndMain, &rcMain);
    POINT centre;
    centre.x = int16_t(int16_t(rcMain.right - rcMain.left) / 2);
    centre.y = int16_t(int16_t(rcMain.bottom - rcMain.top) / 2);
    ClientToScreen(hwndMain, &centre);

    int16_t x = int16_t(centre.x - w / 2);
    int16_t y = int16_t(centre.y - h / 2);
    return MoveWindow(dialog, x, y, w, h, FALSE);
}
