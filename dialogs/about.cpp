// The About box: the program's name and version, and live figures about the system.
#include <algorithm>

#include "dialogs/dialogs.h"
#include "mainwnd/mainwnd.h"
#include "res/resource.h"
#include <translate.h>

namespace {

// The five lines below the rule, as they read now; a null text is a line left empty.
struct SystemInfoLines {
    char szVersion[80];
    char szBuffer[2][80];  // the memory line, then the resources line
    const char* text[5];
    int length[5];
};

// Read afresh at every paint, so a repaint shows the figures of that moment.
void ReadSystemInfo(SystemInfoLines& lines) {
    UINT resources = GetFreeSystemResources(GFSR_SYSTEMRESOURCES);
    DWORD freeBelow = GetFreeSpace(GMEM_NOT_BANKED);
    DWORD winFlags = GetWinFlags();
    DWORD version = GetVersion();

    wsprintf(lines.szVersion, _("Windows Version:          %d.%d"), int(LOBYTE(LOWORD(version))),
             int(HIBYTE(LOWORD(version))));

    DWORD freeAbove = GetFreeSpace(0);
    // With an expanded-memory frame the memory above the bank line counts separately.
    if (winFlags & (WF_LARGEFRAME | WF_SMALLFRAME))
        wsprintf(lines.szBuffer[0], _("Memory free: %ld K below, %ld K above"), freeBelow / 1024, freeAbove / 1024);
    else
        wsprintf(lines.szBuffer[0], _("Memory free:                  %ld K"), freeBelow / 1024);
    wsprintf(lines.szBuffer[1], _("System Resources:        %d%%"), int(resources));

    lines.text[0] = lines.szVersion;
    lines.text[1] = lines.szBuffer[0];
    lines.text[2] = lines.szBuffer[1];
    lines.text[3] = (winFlags & WF_ENHANCED) ? _("Enhanced Mode") : (winFlags & WF_STANDARD) ? _("Standard Mode") : nullptr;
    lines.text[4] = (winFlags & WF_80x87) ? _("80X87 Present") : _("80X87 Absent");
    for (int i = 0; i < 5; ++i) lines.length[i] = lines.text[i] ? lstrlen(lines.text[i]) : 0;
}

void PaintSystemInfo(HWND hwnd) {
    SystemInfoLines lines;
    ReadSystemInfo(lines);

    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    for (int i = 0; i < 5; ++i)
        if (lines.text[i]) TextOut(hdc, 8 * cxChar, (7 + i) * cyLine, lines.text[i], lines.length[i]);
    EndPaint(hwnd, &ps);
}

// The box was laid out in dialog units of its 8-point font, but its lines are painted in the
// system font at places counted in the system font's lines: on the large screen that font is
// taller and wider than the dialog units grow, and the lines would run out of the box. Such a
// box grows, to the right and down, until the lines and a margin of one character fit; where
// they fit already (the small screen) it keeps its size.
void FitSystemInfo(HWND hwnd) {
    SystemInfoLines lines;
    ReadSystemInfo(lines);
    HDC hdc = GetDC(hwnd);
    int widest = 0;
    for (int i = 0; i < 5; ++i)
        if (lines.text[i]) widest = std::max(widest, int(LOWORD(GetTextExtent(hdc, lines.text[i], lines.length[i]))));
    ReleaseDC(hwnd, hdc);

    RECT rcClient;
    GetClientRect(hwnd, &rcClient);
    int growX = std::max(0, 8 * cxChar + widest + cxChar - int(rcClient.right));
    int growY = std::max(0, 12 * cyLine + cyLine / 2 - int(rcClient.bottom));
    if (!growX && !growY) return;
    RECT rcWindow;
    GetWindowRect(hwnd, &rcWindow);
    MoveWindow(hwnd, rcWindow.left, rcWindow.top, rcWindow.right - rcWindow.left + growX,
               rcWindow.bottom - rcWindow.top + growY, FALSE);
}

}  // namespace

BOOL ABOUTDBPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        FitSystemInfo(hwnd);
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
