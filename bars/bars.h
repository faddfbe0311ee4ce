// The tool bar and the status bar.
#pragma once

#include <windows.h>

LRESULT TOOLBARWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT STATBARWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The tool bar: one memory DC shared by all bitmap faces, from the first such face drawn to
// the tool bar's WM_DESTROY.
extern HDC hMemDC;

void CreateToolButtons(HWND hwnd);
void PaintToolbar(HWND hwnd);
void DrawToolButton(const DRAWITEMSTRUCT* item);
void SendToolCommand(WORD id);

// The status bar: its font and the main menu's three popups, from WM_CREATE to WM_DESTROY.
extern HFONT StatusFont;
extern HMENU FilePopup;
extern HMENU EditPopup;
extern HMENU HelpPopup;

// The status texts stand on one line in the middle of their pane's height, and the help line
// and the progress text begin a little in from the help pane's edge: no text touches a pane's
// border. The help text's rectangle in a bar `width` x `height`: within what a new help line
// clears, so that a long line leaves nothing behind.
#define STATUS_TEXT_FORMAT (DT_SINGLELINE | DT_VCENTER)
RECT StatusHelpRect(int width, int height);

void CreateStatusFont();
void PaintStatusBar(HWND hwnd);
void NameStatusBar(HWND hwnd, LPCSTR help);
void ShowMenuHelp(HWND hwnd, WPARAM wParam, LPARAM lParam);
void ShowProgress(HWND hwnd, WPARAM wParam);
