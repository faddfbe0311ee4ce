// The program's entry: its resources and its commands without a window, handed to the desktop.
#include <desktop_entry.h>

#include "cmdline/command_line.h"
#include "res/resources.h"

int main(int argc, char** argv) { return RunOnDesktop(argc, argv, ProgramResources(), ConsoleCommand, WinMain); }
