// A command that runs without a window, run in this process: its exit code and what it printed.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cmdline/command_line.h"

struct ConsoleOutcome {
    BOOL console = FALSE;  // the command line ran no window
    int code = -1;
    std::string out, err;
};

inline ConsoleOutcome Console(const std::string& commandLine) {
    ConsoleOutcome run;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    run.console = ConsoleCommand(commandLine.c_str(), &run.code);
    run.out = ::testing::internal::GetCapturedStdout();
    run.err = ::testing::internal::GetCapturedStderr();
    return run;
}
