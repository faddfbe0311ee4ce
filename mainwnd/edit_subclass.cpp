// The form fields' own keyboard: Tab goes round the four fields, Enter stores the label, and
// the lock keys update the indicators. The edit control does everything else.
#include "mainwnd/mainwnd.h"
#include "res/resource.h"

namespace {

// Shared by the four fields and kept for the whole run.
FARPROC EditProcInstance;

}  // namespace

void SubclassFields() {
    EditProcInstance = MakeProcInstance((FARPROC)EDITPROC, hInst);
    for (int i = 0; i < 4; ++i) {
        PrevFieldProc[i] = (FARPROC)GetWindowLong(hwndFields[i], GWL_WNDPROC);
        SetWindowLong(hwndFields[i], GWL_WNDPROC, (LONG)EditProcInstance);
    }
}

LRESULT EDITPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int index = GetWindowWord(hwnd, GWW_ID);

    // The lock keys still reach the edit control; only the indicators are ours.
    if (message == WM_KEYDOWN) ToggleLockIndicator(wParam);

    // A key press brings a key-down and then its character: both land on the same next field,
    // and the second store meets the form the first one cleared.
    if (message == WM_KEYDOWN || message == WM_CHAR) {
        switch (wParam) {
        case VK_TAB:
            SetFocus(hwndFields[(index + 1) % 4]);
            return 0;
        case VK_RETURN:
            SendMessage(hwndMain, WM_COMMAND, IDM_STORE_LABEL, 0);
            return 0;
        }
    }
    return CallWindowProc(PrevFieldProc[index], hwnd, message, wParam, lParam);
}
