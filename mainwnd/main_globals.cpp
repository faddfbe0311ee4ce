/*
 * Defines the main window's shared state, all zero at start; a null hwndActiveField means no field
 * was used yet.
 */
#include "mainwnd/mainwnd.h"

int16_t SmallScreen;
char AppCaption[20];
HINSTANCE hInst;
int16_t cxChar;
int16_t cyLine;
HWND hwndMain;

HWND hwndToolbar;
HWND hwndStatbar;
HWND hwndList;
HWND hwndFields[4];
HFONT FieldFont;
HPEN GreyPen;
int16_t FrameWidth;
int16_t CapsLockOn;
int16_t NumLockOn;

HWND ToolButtons[TOOL_BUTTONS];
HWND hwndActiveField;
FARPROC PrevFieldProc[4];
