// Placing a dialog over the main window.
#include "dialogs/dialogs.h"
#include "mainwnd/mainwnd.h"

// Where the platform puts its own dialogs and message boxes, so that every dialog of the
// program comes up at the same place over the window.
BOOL CenterDialog(HWND dialog) { return PlaceDialog(dialog, hwndMain); }
