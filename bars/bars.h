// The tool bar and the status bar.
#pragma once

#include <windows.h>

LRESULT TOOLBARWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT STATBARWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
