// The entry function: global settings, the window classes, the layout units, the main window
// and the message loop.
#include "cmdline/command_line.h"
#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include "res/resource.h"

namespace {

// Both start-up failures come before any window of ours exists, so the box has no owner.
void ReportStartFailure(UINT stringId) {
    char text[128];
    LoadString(hInst, stringId, text, sizeof text);
    MessageBox(HWND(), text, NULL, MB_OK | MB_ICONEXCLAMATION);
}

// The layout units come from the display's default font. Without an information context
// there are no metrics to take them from, and no sensible window can be laid out.
BOOL MeasureLayoutUnits() {
    HDC ic = CreateIC("DISPLAY", NULL, NULL, NULL);
    if (!ic) return FALSE;
    TEXTMETRIC tm;
    BOOL measured = GetTextMetrics(ic, &tm);
    DeleteDC(ic);
    if (!measured) return FALSE;
    cxChar = tm.tmAveCharWidth;
    cyLine = int16_t(tm.tmHeight + tm.tmExternalLeading);
    return TRUE;
}

HWND CreateMainWindow() {
    int width = 60 * cxChar;
    int height = 23 * cyLine;
    // Half of 24 lines, not 23: the window sits about half a line above the centre.
    int x = GetSystemMetrics(SM_CXSCREEN) / 2 - (60 * cxChar) / 2;
    int y = GetSystemMetrics(SM_CYSCREEN) / 2 - (24 * cyLine) / 2;
    return CreateWindow("QUORVANE3", AppCaption,
                        WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                        x, y, width, height, HWND(), HMENU(), hInst, NULL);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    SmallScreen = GetSystemMetrics(SM_CYSCREEN) == 480 ? 1 : 0;
    lstrcpy(AppCaption, "Quorvane");
    hInst = instance;

    // A later copy uses the classes the first one registered.
    if (!previous && RegisterClasses() == -1) {
        ReportStartFailure(IDS_REGISTER_FAILED);
        return -1;
    }

    if (!MeasureLayoutUnits()) {
        ReportStartFailure(IDS_CREATE_FAILED);
        return 2;
    }

    hwndMain = CreateMainWindow();
    if (!hwndMain) {
        ReportStartFailure(IDS_CREATE_FAILED);
        return 2;
    }
    ShowWindow(hwndMain, show);
    OfferRecoveredLabels(hwndMain);
    // A label file named on the command line opens as one chosen in the Open dialog, after
    // the question about recovered labels just opened, if any.
    char named[256];
    if (CommandLineFile(commandLine, named) && QuerySaveChanges(hwndMain)) {
        lstrcpy(szDlgFile, named);
        OpenChosenFile(hwndMain);
    }

    HACCEL accelerators = LoadAccelerators(hInst, "QUORVANE3");
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        if (TranslateAccelerator(hwndMain, accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    UnregisterClass("QUORVANE3", hInst);
    return int16_t(msg.wParam);
}
