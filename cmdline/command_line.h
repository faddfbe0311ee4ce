// The command line: a label file to start with, and the commands that run without a window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The arguments of a command line: separated by blanks; "..." keeps blanks, and inside it \"
// and \\ stand for a quote and a backslash.
std::vector<std::string> SplitCommandLine(LPCSTR commandLine);

// Runs a command that needs no window (--help, --version, --export-csv, --import-csv,
// --print-labels, and a command line in error), printing what it has to say; TRUE with its exit code in *exitCode.
// FALSE for a command line that starts the window (nothing, or a label file).
BOOL ConsoleCommand(LPCSTR commandLine, int* exitCode);

// The label file the window starts with, into `path` (256 bytes); FALSE when there is none.
BOOL CommandLineFile(LPCSTR commandLine, LPSTR path);

// Exit codes of the commands without a window.
#define EXIT_USAGE 64      // the command line is wrong
#define EXIT_DATA 65       // the input is no address list (or no label file)
#define EXIT_NO_INPUT 66   // the input cannot be read
#define EXIT_NO_OUTPUT 73  // the output cannot be written (nor the printer queue had)
