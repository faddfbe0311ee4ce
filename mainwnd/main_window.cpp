// The main window procedure: one case a message, each handing over to its routine.
#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"

LRESULT WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        CreateMainChildren(hwnd);
        return 0;
    case WM_MOVE:
        return 0;
    case WM_SIZE:
        LayoutMainChildren(hwnd, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        PaintLabelForm(hwnd, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_GETMINMAXINFO:
        SetMinTrackSize(LPARAM_PTR(MINMAXINFO*, lParam));
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CLOSE:
        // The system menu's Close, Alt+F4 and the desktop's close button.
        if (QuerySaveChanges(hwnd)) CloseMainWindow(hwnd);
        return 0;
    case WM_ENDSESSION:
        // The session ends with the program whatever it answers: nothing can be asked now,
        // and only where there is a moment left is a failure to keep the labels shown.
        if (wParam) SaveRecoveryFile(lParam & ENDSESSION_CRITICAL ? HWND() : hwnd);
        return 0;
    case WM_KEYDOWN:
        // The flags follow the key-downs the window sees, not the keyboard's own state.
        ToggleLockIndicator(wParam);
        return 0;
    case WM_COMMAND:
        return DoCommand(hwnd, wParam, lParam);
    case WM_INITMENUPOPUP:
        // Only the Edit popup of the menu bar depends on the active field and the clipboard.
        if (LOWORD(lParam) == 1 && HIWORD(lParam) == 0) InitEditPopup(HMENU(wParam));
        return 0;
    case WM_MENUSELECT:
        SendMessage(hwndStatbar, message, wParam, lParam);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
