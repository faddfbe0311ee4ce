// Where the children go. Only the bars follow the window's size; the form and the list keep
// their places and stay centred.
#include "mainwnd/mainwnd.h"

void LayoutMainChildren(HWND hwnd, int width, int height) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    int cx = rc.right / 2;

    MoveWindow(hwndToolbar, 0, 0, width, GetSystemMetrics(SM_CYICON), TRUE);
    MoveWindow(hwndStatbar, 0, height - (3 * cyLine) / 2, width, (3 * cyLine) / 2, TRUE);
    MoveWindow(hwndList, cx - 20 * cxChar, 11 * cyLine, 40 * cxChar, 6 * cyLine, TRUE);
    for (int i = 0; i < 4; ++i)
        MoveWindow(hwndFields[i], cx - 20 * cxChar + cxChar / 2,
                   (7 * cyLine) / 2 + 1 + cyLine / 2 + i * ((3 * cyLine) / 2), 38 * cxChar,
                   (5 * cyLine) / 4, TRUE);
}

// Never narrower than the window was made, plus its frame once the frame width is known.
void SetMinTrackSize(MINMAXINFO* info) {
    info->ptMinTrackSize.x = int16_t(2 * FrameWidth + 60 * cxChar);
    info->ptMinTrackSize.y = int16_t(23 * cyLine);
}
