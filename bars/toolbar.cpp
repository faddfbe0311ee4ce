// The tool bar: a light grey strip of eleven owner-drawn buttons in three groups along the
// top of the main window; each button sends its command to the main window.
#include "bars/bars.h"

#include "mainwnd/mainwnd.h"
#include "res/resource.h"
#include <translate.h>

namespace {

// A button's x is xChars * cxChar + xPixels: the groups move with the display font, never
// with the width of the bar.
struct ToolButtonDef {
    WORD id;
    int xChars;
    int xPixels;
    WORD command;
    LPCSTR name;  // what a screen reader says where no menu item has the command
};

// In the order of ToolButtons.
const ToolButtonDef ToolButtonDefs[TOOL_BUTTONS] = {
    {IDC_TB_NEW, 1, 0, IDM_FILE_NEW, nullptr},
    {IDC_TB_OPEN, 1, 24, IDM_FILE_OPEN, nullptr},
    {IDC_TB_SAVE, 1, 48, IDM_FILE_SAVE, nullptr},
    {IDC_TB_PRINT, 1, 72, IDM_FILE_PRINT, nullptr},
    {IDC_TB_EXIT, 1, 96, IDM_FILE_EXIT, nullptr},
    {IDC_TB_CUT, 2, 126, IDM_EDIT_CUT, nullptr},
    {IDC_TB_COPY, 2, 150, IDM_EDIT_COPY, nullptr},
    {IDC_TB_PASTE, 2, 174, IDM_EDIT_PASTE, nullptr},
    {IDC_TB_TRASH, 1, 216, IDM_TRASH_LABEL, N_("Trash")},
    {IDC_TB_LABEL, 1, 240, IDM_STORE_LABEL, N_("Store Label")},
    {IDC_TB_HELP, 1, 264, IDM_HELP_CREATING, nullptr},
};

}  // namespace

// A picture says nothing to a screen reader: a button is named by its command's menu text,
// without the accelerator and without the "..." of a command that asks for more.
void NameToolButton(HWND button, HMENU menu, const ToolButtonDef& b) {
    char text[128] = "";
    if (!b.name && menu) GetMenuString(menu, b.command, text, sizeof text, MF_BYCOMMAND);
    else if (b.name) lstrcpyn(text, _(b.name), sizeof text);
    for (char* c = text; *c; ++c)
        if (*c == '\t' || (c[0] == '.' && c[1] == '.' && c[2] == '.')) *c = 0;
    // Nor is the mark of a translated item's mnemonic said.
    char* to = text;
    for (const char* c = text; *c; ++c)
        if (*c != '&') *to++ = *c;
    *to = 0;
    SetAccessibleName(button, text);
}

void CreateToolButtons(HWND hwnd) {
    HMENU menu = GetMenu(GetParent(hwnd));
    for (int i = 0; i < TOOL_BUTTONS; ++i) {
        const ToolButtonDef& b = ToolButtonDefs[i];
        ToolButtons[i] = CreateWindow("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                      b.xChars * cxChar + b.xPixels, 4, 24, 22, hwnd, HMENU(b.id),
                                      hInst, nullptr);
        NameToolButton(ToolButtons[i], menu, b);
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
