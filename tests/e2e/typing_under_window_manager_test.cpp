// The real program typed into on German and French keyboards under real window managers: AltGr's
// characters land in the form's fields, a lone AltGr selects no menu, and letters Windows-1252
// lacks are stored as their closest letters; the label saved holds what was typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Xlib's macros last: they would rename words of the platform's headers.
#include "desktop_fixture.h"
#include "written_files.h"

#include <X11/keysym.h>

namespace {

using e2e::run;

class TypingUnderWindowManager : public e2e::DesktopFixture {
protected:
    TypingUnderWindowManager() : DesktopFixture("quorvane-typing", "1024x768x24") {}
};

TEST_P(TypingUnderWindowManager, altgr_and_letters_windows_1252_lacks_are_typed_into_the_form_and_saved) {
    if (IsSkipped() || HasFatalFailure()) return;
    if (run("command -v setxkbmap").empty()) GTEST_SKIP() << "setxkbmap is not installed";
    for (const char* layout : {"de", "fr"}) {
        SCOPED_TRACE(layout);
        ASSERT_EQ(run(std::string("setxkbmap ") + layout + " && echo done"), "done\n");
        x11_test::bind_keysyms(x(), {XK_Lstroke, XK_lstroke, XK_Zabovedot, XK_oacute, XK_cacute});
        start_program();
        if (HasFatalFailure()) return;
        // A lone AltGr before the second line: were it the menu key, the H of Hans would open
        // the Help menu and the line would lose its letters.
        run("xdotool type --delay 30 'max@example.de' && xdotool key Tab && xdotool key --delay 60 ISO_Level3_Shift && "
            "xdotool type --delay 30 'Hans' && xdotool key Tab && "
            "xdotool type --delay 30 '\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87' && xdotool key Tab && "
            "xdotool type --delay 30 '\xE2\x82\xAC 5 { }' && xdotool key Return && xdotool key --delay 60 ctrl+s");
        std::string name = std::string(layout) + ".lbl";
        answer_file_dialog("Save As", name);
        ASSERT_FALSE(HasFatalFailure()) << "Ctrl+S brought no Save dialog to save " << name;
        std::string saved = e2e::once_holding(folder.at(name), "\x80 5 { }");
        for (const char* line : {"max@example.de", "Hans", "Lukasz Z\xF3lc", "\x80 5 { }"})
            EXPECT_NE(saved.find(std::string(line) + '\0'), std::string::npos) << "no line \"" << line << "\"";
        program.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, TypingUnderWindowManager, ::testing::Values("openbox", "metacity"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
