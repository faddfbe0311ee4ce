// The CAPS and NUM indicators, toggled by the lock keys' key-downs in the main window and in
// the form fields. Every key-down counts, auto-repeats included.
#include "mainwnd/mainwnd.h"

void ToggleLockIndicator(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_CAPITAL:
        CapsLockOn = !CapsLockOn;
        InvalidateRect(hwndStatbar, NULL, TRUE);
        break;
    case VK_NUMLOCK:
        NumLockOn = !NumLockOn;
        InvalidateRect(hwndStatbar, NULL, TRUE);
        break;
    }
}
