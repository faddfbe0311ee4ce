// The real program in German, French and Spanish under openbox, on the small screen and the
// large one: each dialog and message box comes up at the size the platform lays it out in that
// language and shows the very pixels the in-memory display shows for it, whose texts the
// dialog-text check finds whole. With QUORVANE_LANGUAGE_SCREENSHOTS naming a folder, the screen
// is kept there as the File menu, the Save question and Print Labels show it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "kernel/charset/charset.h"
#include "kernel/translations.h"
#include "res/resource.h"

// Xlib's macros last: they would rename words of the platform's headers.
#include "desktop_fixture.h"
#include "screen_pixels.h"

namespace {

using e2e::run;

struct Setting {
    const char* language;
    int width, height;
};
void PrintTo(const Setting& s, std::ostream* out) { *out << s.language << " at " << s.width << " x " << s.height; }

// A dialog or message box, how a user brings it up and sends it away. Its title is English,
// and read in the language of the case.
struct DialogCase {
    const char* name;
    int menu;  // 0 File, 1 Edit, 2 Help
    UINT command;
    const char* title;
    int closing_key;      // VK_ESCAPE or VK_RETURN
    const char* through;  // the file dialog answered with the test's list first, if any
};

// In this order: the label that Print asks for is stored before it, and the questions about
// the labels come after it.
const DialogCase dialogs[] = {
    {"Open", 0, IDM_FILE_OPEN, "Open", VK_ESCAPE, nullptr},
    {"Save", 0, IDM_FILE_SAVE, "Save As", VK_ESCAPE, nullptr},
    {"NothingToPrint", 0, IDM_FILE_PRINT, "Quorvane - No label selected to print", VK_RETURN, nullptr},
    {"About", 2, IDM_HELP_ABOUT, "About Quorvane", VK_RETURN, nullptr},
    {"HelpMessage", 2, IDM_HELP_FORM, "HELP - Using the form", VK_RETURN, nullptr},
    {"Import", 0, IDM_FILE_IMPORT, "Import", VK_ESCAPE, nullptr},
    {"ImportLabels", 0, IDM_FILE_IMPORT, "Import Labels", VK_ESCAPE, "Import"},
    {"Export", 0, IDM_FILE_EXPORT, "Export", VK_ESCAPE, nullptr},
    {"Print", 0, IDM_FILE_PRINT, "Print", VK_ESCAPE, nullptr},
    {"PrintLabels", 0, IDM_FILE_PRINT_LABELS, "Print Labels", VK_ESCAPE, nullptr},
    {"SaveQuestion", 0, IDM_FILE_NEW, "Quorvane", VK_ESCAPE, nullptr},
    {"EraseQuestion", 1, IDM_EDIT_ERASE, "Quorvane", VK_ESCAPE, nullptr},
};
constexpr size_t firstWithLabel = 8;  // Print

std::string xdotool_key(int vk) { return vk == VK_ESCAPE ? "Escape" : "Return"; }

// The same program on the in-memory display, in the same language, folder and settings.
class LaidOut : public e2e::LaidOutProgram {
public:
    LaidOut(int width, int height) : LaidOutProgram(width, height) {}

    // The dialog's client area as the in-memory display shows it; empty when it did not come.
    display::Pixmap dialog(const DialogCase& c, const std::string& title, const std::string& through,
                           const std::string& list) {
        HWND hwnd = bring_up(c.command, title, through, list);
        if (!hwnd) return {};
        display::Pixmap pixels = client_pixels(hwnd);
        robot().press(c.closing_key);
        robot().idle();
        return pixels;
    }
};

class InEachLanguage : public ::testing::TestWithParam<Setting>, public e2e::Desktop {
protected:
    InEachLanguage() : Desktop("quorvane-languages") {}

    void SetUp() override {
        setenv("LANGUAGE", GetParam().language, 1);
        start_desktop("openbox", std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + "x24");
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(kernel::load_translations(QUORVANE_LOCALE_DIR, "quorvane"), GetParam().language);
        std::ofstream(folder.at("list.csv")) << "Name,Street\nAda Lovelace,12 Analytical Row\n";
        start_program();
        if (HasFatalFailure()) return;
        // The in-memory program lists the same folder in its file dialogs.
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
    }
    void TearDown() override {
        kernel::unload_translations();
        unsetenv("LANGUAGE");
    }

    // A top-level window of the program with this title (in Windows-1252, as the program has it)
    // other than the main window.
    ::Window wait_for_dialog(const std::string& title) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(e2e::kPatience);
        while (std::chrono::steady_clock::now() < deadline) {
            std::string ids =
                run("xdotool search --onlyvisible --name '^" + kernel::utf8_from_cp1252(title) + "$' 2>/dev/null");
            for (size_t at = 0; at < ids.size();) {
                size_t end = ids.find('\n', at);
                ::Window id = ::Window(std::stoul(ids.substr(at, end - at)));
                if (id != main) return id;
                at = end == std::string::npos ? ids.size() : end + 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return 0;
    }

    // The whole screen into the screenshots' folder, when one is named.
    void keep_screen(const std::string& name) {
        const char* keep = std::getenv("QUORVANE_LANGUAGE_SCREENSHOTS");
        if (!keep || !*keep) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        display::Pixmap screen = e2e::grab(x(), 0, 0, GetParam().width, GetParam().height);
        display::write_png(screen, std::string(keep) + "/" + GetParam().language + "-" +
                                       std::to_string(GetParam().width) + "-" + name + ".png");
    }
};

std::string shown_text(const char* english) { return kernel::translate(english); }

TEST_P(InEachLanguage, each_dialog_and_message_box_shows_what_the_in_memory_display_shows) {
    LaidOut laidOut(GetParam().width, GetParam().height);
    run(std::string("xdotool key --delay 40 alt+") + laidOut.letter(0));
    keep_screen("file-menu");
    run("xdotool key Escape Escape");

    for (size_t i = 0; i < std::size(dialogs); ++i) {
        const DialogCase& c = dialogs[i];
        SCOPED_TRACE(c.name);
        if (i == firstWithLabel) store_and_select(laidOut, "Ada Lovelace", "12 Analytical Row");
        std::string title = shown_text(c.title), through = c.through ? shown_text(c.through) : "";
        display::Pixmap expected = laidOut.dialog(c, title, through, folder.at("list.csv"));
        ASSERT_GT(expected.width, 100) << "the in-memory display shows no " << title;

        choose(laidOut.letter(c.menu), laidOut.position(c.menu, c.command));
        if (c.through) {
            ::Window files = wait_for_dialog(through);
            ASSERT_NE(files, 0u) << through << " did not appear";
            ASSERT_TRUE(e2e::wait_for_keyboard(x(), files));
            run("xdotool type --delay 20 'list.csv' && xdotool key Return");
        }
        ::Window dialog = wait_for_dialog(title);
        ASSERT_NE(dialog, 0u) << title << " did not appear";
        ASSERT_TRUE(e2e::wait_for_keyboard(x(), dialog)) << title << " did not get the keyboard";
        display::Pixmap pixels = e2e::shown_as(x(), dialog, expected);
        EXPECT_EQ(pixels.width, expected.width);
        EXPECT_EQ(pixels.height, expected.height);
        EXPECT_EQ(e2e::differing_pixels(pixels, expected), 0);
        if (e2e::differing_pixels(pixels, expected) != 0) {
            std::string stem = std::string("/tmp/quorvane-e2e-") + GetParam().language + "-" + c.name;
            display::write_png(pixels, stem + "-x11.png");
            display::write_png(expected, stem + "-headless.png");
        }
        if (std::string(c.name) == "PrintLabels") keep_screen("print-labels");
        if (std::string(c.name) == "SaveQuestion") keep_screen("save-question");

        run("xdotool key " + xdotool_key(c.closing_key));
        EXPECT_TRUE(e2e::wait_until_gone(dialog)) << title << " did not take its key";
        ASSERT_TRUE(e2e::wait_for_keyboard(x(), main));
    }
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, InEachLanguage,
                         ::testing::Values(Setting{"de", 640, 480}, Setting{"fr", 640, 480}, Setting{"es", 640, 480},
                                           Setting{"de", 1024, 768}, Setting{"fr", 1024, 768}, Setting{"es", 1024, 768}),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             return std::string(info.param.language) + "_" + std::to_string(info.param.width);
                         });

}  // namespace
