// Printing with its cancel dialog, the About box, and placing dialogs over the main window.
#pragma once

#include <windows.h>

BOOL ABOUTDBPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CenterDialog(HWND dialog);

extern int16_t PrintCancelled;
extern HWND AbortDialog;

void PrintSelectedLabel(HWND hwnd);
BOOL ABORTPROC(HDC hdc, int code);
BOOL ABORTDLG(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
