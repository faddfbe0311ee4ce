// The About box: the program's name and version, and live figures about the system.
#include "dialogs/dialogs.h"
#include "mainwnd/mainwnd.h"
#include "res/resource.h"

namespace {

// Read afresh at every paint, so a repaint shows the figures of that moment.
void PaintSystemInfo(HWND hwnd) {
    char szVersion[80];
    char szBuffer[80];

    UINT resources = GetFreeSystemResources(GFSR_SYSTEMRESOURCES);
    DWORD freeBelow = GetFreeSpace(GMEM_NOT_BANKED);
    DWORD winFlags = GetWinFlags();
    DWORD version = GetVersion();

    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);

    wsprintf(szVersion, "Windows Version:          %d.%d", int(LOBYTE(LOWORD(version))),
             int(HIBYTE(LOWORD(version))));

    DWORD freeAbove = GetFreeSpace(0);
    // With an expanded-memory frame the memory above the bank line counts separately.
    if (winFlags & (WF_LARGEFRAME | WF_SMALLFRAME))
        wsprintf(szBuffer, "Memory free: %ld K below, %ld K above", freeBelow / 1024, freeAbove / 1024);
    else
        wsprintf(szBuffer, "Memory free:                  %ld K", freeBelow / 1024);

    TextOut(hdc, 8 * cxChar, 7 * cyLine, szVersion, lstrlen(szVersion));
    TextOut(hdc, 8 * cxChar, 8 * cyLine, szBuffer, lstrlen(szBuffer));

    wsprintf(szBuffer, "System Resources:        %d%%", int(resources));
    TextOut(hdc, 8 * cxChar, 9 * cyLine, szBuffer, lstrlen(szBuffer));

    if (winFlags & WF_ENHANCED)
        TextOut(hdc, 8 * cxChar, 10 * cyLine, "Enhanced Mode", 13);
    else if (winFlags & WF_STANDARD)
        TextOut(hdc, 8 * cxChar, 10 * cyLine, "Standard Mode", 13);

    if (winFlags & WF_80x87)
        TextOut(hdc, 8 * cxChar, 11 * cyLine, "80X87 Present", 13);
    else
        TextOut(hdc, 8 * cxChar, 11 * cyLine, "80X87 Absent", 12);

    EndPaint(hwnd, &ps);
}

}  // namespace

BOOL ABOUTDBPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return CenterDialog(hwnd);

    case WM_PAINT:
        PaintSystemInfo(hwnd);
        return 0;

    // Closing from the system menu ends the box as OK does.
    case WM_CLOSE:
        return PostMessage(hwnd, WM_COMMAND, IDC_ABOUT_OK, 0);

    case WM_COMMAND:
        if (wParam == IDC_ABOUT_OK) EndDialog(hwnd, 1);
        return 0;
    }
    return 0;
}
