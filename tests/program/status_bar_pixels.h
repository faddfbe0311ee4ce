// Looking at the status bar as the user sees it: its pixels on the screen, and text drawn
// afresh as the status bar draws it, to compare with them.
#pragma once

#include <windows.h>

#include <string>

#include "bars/bars.h"
#include "display/pixmap.h"
#include "gdi/gdi_internal.h"
#include "robot/robot.h"

// What the screen shows of a window's client area.
inline display::Pixmap client_pixels(robot::Robot& robot, HWND hwnd) {
    RECT rc = robot.client_rect(hwnd);
    POINT origin = robot.client_to_screen(hwnd, 0, 0);
    display::Pixmap shot = robot.screenshot();
    display::Pixmap out(rc.right, rc.bottom);
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; ++x) out.set(x, y, shot.at(origin.x + x, origin.y + y));
    return out;
}

// The status bar's size, with `text` drawn as the status bar draws it (transparent, in the
// status font, default colour) into `rect` with `format`, on light grey.
inline display::Pixmap status_text_as_drawn(robot::Robot& robot, HWND bar, const std::string& text, RECT rect,
                                            UINT format) {
    RECT rc = robot.client_rect(bar);
    return robot.run([=] {
        HDC screen = GetDC(bar);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
        ReleaseDC(bar, screen);
        HBITMAP oldBitmap = SelectObject(dc, bitmap);
        HBRUSH oldBrush = SelectObject(dc, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
        PatBlt(dc, 0, 0, rc.right, rc.bottom, PATCOPY);
        SetBkMode(dc, TRANSPARENT);
        HFONT oldFont = SelectObject(dc, StatusFont);
        RECT r = rect;
        DrawText(dc, text.c_str(), -1, &r, format);
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldBitmap);
        display::Pixmap out = *gdi::bitmap_pixels(bitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return out;
    });
}
