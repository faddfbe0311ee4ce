// The desktop an end-to-end case runs on: a private Xvfb under a window manager, with no print
// server, so that "PDF file" is the only printer, and the real program on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "laid_out_program.h"

// Xlib's macros last: they would rename words of the platform's headers.
#include "../platform/x11/x11_test_support.h"
#include "../temp_folder.h"
#include "../window_manager_launch.h"
#include "real_program.h"

namespace e2e {

class Desktop {
public:
    explicit Desktop(const std::string& folderPrefix) : folder(folderPrefix) {}

    // Starts Xvfb with `screen` (and `resources`, when given) and `windowManager` on it; skips
    // the case where Xvfb, xdotool or the window manager is not installed. A case that goes on
    // checks IsSkipped() and HasFatalFailure() first.
    void start_desktop(const char* windowManager, const std::string& screen, const std::string& resources = "");
    // Starts the program in `where` (the case's folder when empty), ending the one started
    // before, and waits until its main window has the keyboard.
    void start_program(const std::string& where = "");

    ::Display* x() { return server->checker(); }

    // Chooses a menu item with the keyboard: Alt and the menu's letter, then Down to the item.
    void choose(char letter, int position);
    // Types a label of two lines into the form and stores it with Enter.
    void store_label(const std::string& first, const std::string& second);
    // Stores the label and selects it with a double click, in the real program and in the
    // in-memory one alike.
    void store_and_select(LaidOutProgram& laidOut, const std::string& first, const std::string& second);
    // Waits for the file dialog `title` to have the keyboard, types `name` into it (nothing: it
    // takes the name it offers) and Enter, and waits until the dialog has gone.
    void answer_file_dialog(const std::string& title, const std::string& name);
    // A shown window that is transient for `owner`, once there is one; 0 after `seconds`.
    ::Window wait_for_owned_by(::Window owner, int seconds = kPatience);

    TempFolder folder;
    std::unique_ptr<x11_test::Xvfb> server;
    std::unique_ptr<x11_test::WindowManager> manager;
    std::unique_ptr<RealProgram> program;
    ::Window main = 0;
};

// A case for each window manager it is given as its parameter, on a screen of `screen`.
class DesktopFixture : public ::testing::TestWithParam<const char*>, public Desktop {
protected:
    DesktopFixture(const std::string& folderPrefix, std::string screen, std::string resources = "")
        : Desktop(folderPrefix), screen_(std::move(screen)), resources_(std::move(resources)) {}

    void SetUp() override { start_desktop(GetParam(), screen_, resources_); }

private:
    std::string screen_, resources_;
};

}  // namespace e2e
