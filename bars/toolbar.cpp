// The tool bar: a light grey strip of eleven owner-drawn buttons in three groups along the
// top of the main window; each button sends its command to the main window.
#include "bars/bars.h"

#include "mainwnd/mainwnd.h"
#include "res/resource.h"

namespace {

// A button's x is xChars * cxChar + xPixels: the groups move with the display font, never
// with the width of the bar.
struct ToolButtonDef {
    WORD id;
    int xChars;
    int xPixels;
    WORD command;
};

// In the order of ToolButtons.
const ToolButtonDef ToolButtonDefs[TOOL_BUTTONS] = {
    {IDC_TB_NEW, 1, 0, IDM_FILE_NEW},
    {IDC_TB_OPEN, 1, 24, IDM_FILE_OPEN},
    {IDC_TB_SAVE, 1, 48, IDM_FILE_SAVE},
    {IDC_TB_PRINT, 1, 72, IDM_FILE_PRINT},
    {IDC_TB_EXIT, 1, 96, IDM_FILE_EXIT},
    {IDC_TB_CUT, 2, 126, IDM_EDIT_CUT},
    {IDC_TB_COPY, 2, 150, IDM_EDIT_COPY},
    {IDC_TB_PASTE, 2, 174, IDM_EDIT_PASTE},
    {IDC_TB_TRASH, 1, 216, IDM_TRASH_LABEL},
    {IDC_TB_LABEL, 1, 240, IDM_STORE_LABEL},
    {IDC_TB_HELP, 1, 264, IDM_HELP_CREATING},
};

}  // namespace

void CreateToolButtons(HWND hwnd) {
    for (int i = 0; i < TOOL_BUTTONS; ++i) {
        const ToolButtonDef& b = ToolButtonDefs[i];
        ToolButtons[i] = CreateWindow("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                      b.xChars * cxChar + b.xPixels, 4, 24, 22, hwnd, HMENU(b.id),
                                      hInst, nullptr);
    }
}

void PaintToolbar(HWND hwnd) {
    PAINTSTRUCT ps;
    RECT rc;
    HDC hdc = BeginPaint(hwnd, &ps);
    GetClientRect(hwnd, &rc);
    SelectObject(hdc, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
    SelectObject(hdc, HPEN(GetStockObject(WHITE_PEN)));
    MoveTo(hdc, 0, 1);
    LineTo(hdc, rc.right, 1);
    EndPaint(hwnd, &ps);
}

// Every notification a button sends is forwarded; ids without a command send nothing.
void SendToolCommand(WORD id) {
    for (const ToolButtonDef& b : ToolButtonDefs)
        if (b.id == id) {
            SendMessage(hwndMain, WM_COMMAND, b.command, 0);
            return;
        }
}

LRESULT TOOLBARWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        CreateToolButtons(hwnd);
        return 0;
    case WM_PAINT:
        PaintToolbar(hwnd);
        return 0;
    case WM_DRAWITEM:
        DrawToolButton(LPARAM_PTR(const DRAWITEMSTRUCT*, lParam));
        return 0;
    case WM_COMMAND:
        SendToolCommand(wParam);
        return 0;
    case WM_DESTROY:
        if (hMemDC) DeleteDC(hMemDC);
        hMemDC = HDC();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
