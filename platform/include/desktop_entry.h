// Running a program on the desktop: the process's arguments as one command line, the user's
// language, the commands that need no window, then the display, the fonts, the screen
// reader's bridge and WinMain, whose result is the exit code.
#pragma once

#include "resources.h"
#include "windows.h"

// A program's commands that need no window: TRUE with the exit code in *exitCode when the
// command line was one of them, FALSE when it starts the window.
typedef BOOL (*ConsoleCommandProc)(LPCSTR commandLine, int* exitCode);
// The program's WinMain.
typedef int (*WinMainProc)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

// What a program's main returns. The program is handed in whole, so that the platform calls
// nothing of it by name.
int RunOnDesktop(int argc, char** argv, const ResourceTable& resources, ConsoleCommandProc consoleCommand,
                 WinMainProc winMain);
