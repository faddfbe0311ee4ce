// The tool bar and the status bar in a window of the tests' own: a parent with the program's
// menu that lays the bars out as the main window does and passes menu selections to the status
// bar. Pixel helpers compare what a pane shows with text drawn afresh in the status font.
#pragma once

#include <gtest/gtest.h>
#include <resources.h>
#include <windows.h>

#include <string>

#include "bars/bars.h"
#include "display/pixmap.h"
#include "gdi/gdi_internal.h"
#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
#include "res/resources.h"
#include "robot/robot.h"
#include "status_bar_pixels.h"

inline LRESULT BarsTestParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        GreyPen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
        hwndToolbar = CreateWindow("Toolbar", NULL, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd, HMENU(),
                                   hInst, NULL);
        hwndStatbar = CreateWindow("Statbar", NULL, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd, HMENU(),
                                   hInst, NULL);
        return 0;
    case WM_SIZE:
        MoveWindow(hwndToolbar, 0, 0, LOWORD(lParam), GetSystemMetrics(SM_CYICON), TRUE);
        MoveWindow(hwndStatbar, 0, HIWORD(lParam) - (3 * cyLine) / 2, LOWORD(lParam), (3 * cyLine) / 2,
                   TRUE);
        return 0;
    case WM_MENUSELECT:
        SendMessage(hwndStatbar, message, wParam, lParam);
        return 0;
    case WM_COMMAND:
        return 0;
    case WM_DESTROY:
        DeleteObject(GreyPen);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

inline int BarsTestMain() {
    SmallScreen = GetSystemMetrics(SM_CYSCREEN) == 480;
    hInst = robot::program_instance();
    HDC ic = CreateIC("DISPLAY", NULL, NULL, NULL);
    TEXTMETRIC tm;
    GetTextMetrics(ic, &tm);
    DeleteDC(ic);
    cxChar = tm.tmAveCharWidth;
    cyLine = int16_t(tm.tmHeight + tm.tmExternalLeading);

    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_BYTEALIGNWINDOW;
    wc.hInstance = hInst;
    wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpfnWndProc = TOOLBARWNDPROC;
    wc.lpszClassName = "Toolbar";
    RegisterClass(&wc);
    wc.lpfnWndProc = STATBARWNDPROC;
    wc.lpszClassName = "Statbar";
    RegisterClass(&wc);
    wc.lpfnWndProc = BarsTestParentProc;
    wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
    wc.lpszMenuName = "QUORVANE3";
    wc.lpszClassName = "BarsTest";
    RegisterClass(&wc);

    hwndMain = CreateWindow("BarsTest", "Bars", WS_OVERLAPPEDWINDOW, 0, 0, 60 * cxChar, 23 * cyLine,
                            HWND(), HMENU(), hInst, NULL);
    ShowWindow(hwndMain, SW_SHOWNORMAL);
    return robot::message_loop();
}

// The window's client pixels, or the same drawn on a light grey ground by `draw`.
class BarsFixture : public ::testing::Test {
protected:
    explicit BarsFixture(int screenWidth = 640, int screenHeight = 480) : robot(screenWidth, screenHeight) {}

    void SetUp() override {
        InstallResources(&ProgramResources());
        robot.start(BarsTestMain);
        robot.idle();
    }
    void TearDown() override {
        if (robot.running()) robot.run([] { return DestroyWindow(hwndMain); });
    }

    HWND statbar() { return robot.run([] { return hwndStatbar; }); }
    HWND toolbar() { return robot.run([] { return hwndToolbar; }); }
    int char_width() { return robot.run([] { return int(cxChar); }); }

    display::Pixmap client_pixels(HWND hwnd) { return ::client_pixels(robot, hwnd); }

    display::Pixmap drawn_text(const std::string& text, RECT rect, UINT format) {
        return status_text_as_drawn(robot, statbar(), text, rect, format);
    }

    // Where the two differ inside the rectangle, or "" when they agree.
    static std::string difference(const display::Pixmap& a, const display::Pixmap& b, RECT area) {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (a.at(x, y) != b.at(x, y))
                    return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return "";
    }

    robot::Robot robot;
};
