// The main window: start-up, the window procedure, the command dispatcher and the form fields.
#pragma once

#include <windows.h>

// Set once at start (WinMain).
extern int16_t SmallScreen;
extern char AppCaption[20];
extern HINSTANCE hInst;
extern int16_t cxChar;
extern int16_t cyLine;
extern HWND hwndMain;

// The children and drawing objects of the main window, from WM_CREATE to WM_CLOSE.
extern HWND hwndToolbar;
extern HWND hwndStatbar;
extern HWND hwndList;
extern HWND hwndFields[4];
extern HFONT FieldFont;
extern HPEN GreyPen;
extern int16_t FrameWidth;
extern int16_t CapsLockOn;
extern int16_t NumLockOn;

// The tool bar's buttons, filled by the tool bar as it makes them; in this order.
enum ToolButton {
    BTN_NEW,
    BTN_OPEN,
    BTN_SAVE,
    BTN_PRINT,
    BTN_EXIT,
    BTN_CUT,
    BTN_COPY,
    BTN_PASTE,
    BTN_TRASH,
    BTN_LABEL,
    BTN_HELP,
    TOOL_BUTTONS
};
extern HWND ToolButtons[TOOL_BUTTONS];

// The form field that last sent the main window a notification.
extern HWND hwndActiveField;

// The form fields' procedures from before the subclass.
extern FARPROC PrevFieldProc[4];

int RegisterClasses();
LRESULT WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EDITPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void CreateFieldFont();
void PaintLabelForm(HWND hwnd, HDC hdc);
void SubclassFields();

// The routines of WNDPROC's messages.
void CreateMainChildren(HWND hwnd);
void LayoutMainChildren(HWND hwnd, int width, int height);
void SetMinTrackSize(MINMAXINFO* info);
void CloseMainWindow(HWND hwnd);
LRESULT DoCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
void InitEditPopup(HMENU popup);
void ToggleLockIndicator(WPARAM virtualKey);
