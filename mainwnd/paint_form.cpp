// The label form's background: a grey label body, the white panel under the fields, the feed
// holes down both edges and the frame of the label list. The fields and the list paint
// themselves on top.
#include "mainwnd/mainwnd.h"

void PaintLabelForm(HWND hwnd, HDC hdc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    int cx = rc.right / 2;

    HBRUSH previous = SelectObject(hdc, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    Rectangle(hdc, cx - 24 * cxChar, 3 * cyLine, cx + 24 * cxChar, 18 * cyLine);
    SelectObject(hdc, previous);

    HBRUSH windowBrush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    previous = SelectObject(hdc, windowBrush);
    Rectangle(hdc, cx - 20 * cxChar, 4 * cyLine, cx + 20 * cxChar, 10 * cyLine);

    // Round holes as wide as they are high, one pair a row.
    for (int k = 0; k < 4; ++k) {
        int top = 5 * cyLine + k * ((7 * cyLine) / 2);
        Ellipse(hdc, cx - 23 * cxChar, top, cx - 21 * cxChar, top + 2 * cxChar);
        Ellipse(hdc, cx + 21 * cxChar, top, cx + 23 * cxChar, top + 2 * cxChar);
    }

    // The list has no border of its own; this frame lies one pixel outside it.
    int left = cx - 20 * cxChar - 1, top = 11 * cyLine - 1;
    int right = cx + 20 * cxChar, bottom = 17 * cyLine + 3;
    MoveTo(hdc, left, top);
    LineTo(hdc, right, top);
    LineTo(hdc, right, bottom);
    LineTo(hdc, left, bottom);
    LineTo(hdc, left, top);

    SelectObject(hdc, previous);
    DeleteObject(windowBrush);
}
