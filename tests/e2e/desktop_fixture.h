// The desktop an end-to-end case runs on: a private Xvfb under the window manager the case is
// given as its parameter, with no print server, so that "PDF file" is the only printer.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <utility>

// Xlib's macros last: they would rename words of the platform's headers.
#include "../platform/x11/x11_test_support.h"
#include "../temp_folder.h"
#include "../window_manager_launch.h"
#include "real_program.h"

namespace e2e {

class DesktopFixture : public ::testing::TestWithParam<const char*> {
protected:
    DesktopFixture(const std::string& folderPrefix, std::string screen, std::string resources = "")
        : folder(folderPrefix), screen_(std::move(screen)), resources_(std::move(resources)) {}

    // Skips the case where Xvfb, xdotool or its window manager is not installed. A case that
    // goes on to start the program checks IsSkipped() and HasFatalFailure() first.
    void SetUp() override {
        if (!x11_test::xvfb_installed() || !xdotool_installed() || !window_manager_installed(GetParam()))
            GTEST_SKIP() << "Xvfb, xdotool or " << GetParam() << " is not installed";
        setenv("CUPS_SERVER", folder.at("no-cups.sock").c_str(), 1);
        server = std::make_unique<x11_test::Xvfb>(screen_, resources_);
        ASSERT_TRUE(server->running());
        manager = std::make_unique<x11_test::WindowManager>(GetParam());
        ASSERT_TRUE(manager->running()) << GetParam() << " did not start";
    }

    // Starts the program in the case's folder and waits until its main window has the keyboard.
    void start_program() {
        program = std::make_unique<RealProgram>(folder.path);
        ASSERT_TRUE(program->started());
        main = wait_for_window("Quorvane");
        ASSERT_NE(main, 0u) << "the main window did not appear";
        ASSERT_TRUE(wait_for_keyboard(x(), main));
    }

    ::Display* x() { return server->checker(); }

    TempFolder folder;
    std::unique_ptr<x11_test::Xvfb> server;
    std::unique_ptr<x11_test::WindowManager> manager;
    std::unique_ptr<RealProgram> program;
    ::Window main = 0;

private:
    std::string screen_, resources_;
};

}  // namespace e2e
