// The tool bar: a light grey strip of eleven owner-drawn buttons in three groups along the
// top of the main window; each button sends its command to the main window. Which buttons
// there are and where they stand is the command table's.
#include "bars/bars.h"

#include "mainwnd/command_table.h"
#include "mainwnd/mainwnd.h"
#include "res/resource.h"
#include <translate.h>

namespace {

// A picture says nothing to a screen reader: a button is named by its command's text, as the
// menu shows it, without the accelerator and without the "..." of a command that asks for more.
void NameToolButton(HWND button, const Command& command) {
    char text[128] = "";
    lstrcpyn(text, _(command.text), sizeof text);
    for (char* c = text; *c; ++c)
        if (*c == '\t' || (c[0] == '.' && c[1] == '.' && c[2] == '.')) *c = 0;
    // Nor is the mark of a translated item's mnemonic said.
    char* to = text;
    for (const char* c = text; *c; ++c)
        if (*c != '&') *to++ = *c;
    *to = 0;
    SetAccessibleName(button, text);
}

}  // namespace

// In the order of ToolButtons, each where its command's record places it.
void CreateToolButtons(HWND hwnd) {
    for (int i = 0; i < TOOL_BUTTONS; ++i) {
        const Command& command = *FindToolSlot(i);
        const ToolButtonPlace& b = command.button;
        ToolButtons[i] = CreateWindow("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                      b.xChars * cxChar + b.xPixels, 4, 24, 22, hwnd, HMENU(b.controlId),
                                      hInst, nullptr);
        NameToolButton(ToolButtons[i], command);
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
    if (const Command* command = FindToolCommand(id)) SendMessage(hwndMain, WM_COMMAND, command->id, 0);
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
