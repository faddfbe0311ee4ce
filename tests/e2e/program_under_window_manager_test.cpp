// The real program under real window managers on a 1024 x 768 Xvfb: each dialog and message
// box comes up at the size and place the platform lays it out (the same program on the
// in-memory display says which) and takes the keyboard; the main window keeps its minimum size;
// a label saved and opened again through the dialogs comes back byte for byte; the window
// manager's close button ends the program; a print job's cancel dialog comes up whole and its
// Cancel button stops the job.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "dialogs/dialogs.h"
#include "mainwnd/mainwnd.h"
#include "res/resource.h"

// Xlib's macros last: they would rename words of the platform's headers.
#include "desktop_fixture.h"
#include "written_files.h"
#include "screen_pixels.h"

#include <X11/Xatom.h>

namespace {

using e2e::run;

// A dialog of the program, how a user brings it up and sends it away.
struct DialogCase {
    const char* name;
    int menu;  // 0 File, 2 Help
    UINT command;
    const char* title;
    bool needs_selection;  // printing asks for a selected label
    int closing_key;       // VK_ESCAPE or VK_RETURN
    const char* through;   // the file dialog answered with the test's list first, if any
};

const DialogCase dialogs[] = {
    {"Open", 0, IDM_FILE_OPEN, "Open", false, VK_ESCAPE, nullptr},
    {"Save", 0, IDM_FILE_SAVE, "Save As", false, VK_ESCAPE, nullptr},
    {"NothingToPrint", 0, IDM_FILE_PRINT, "Quorvane - No label selected to print", false, VK_RETURN, nullptr},
    {"About", 2, IDM_HELP_ABOUT, "About Quorvane", false, VK_RETURN, nullptr},
    {"HelpMessage", 2, IDM_HELP_FORM, "HELP - Using the form", false, VK_RETURN, nullptr},
    {"Import", 0, IDM_FILE_IMPORT, "Import", false, VK_ESCAPE, nullptr},
    {"ImportLabels", 0, IDM_FILE_IMPORT, "Import Labels", false, VK_ESCAPE, "Import"},
    {"Export", 0, IDM_FILE_EXPORT, "Export", false, VK_ESCAPE, nullptr},
    {"Print", 0, IDM_FILE_PRINT, "Print", true, VK_ESCAPE, nullptr},  // the label stays selected
    {"PrintLabels", 0, IDM_FILE_PRINT_LABELS, "Print Labels", false, VK_ESCAPE, nullptr},  // the label stored for Print
};

std::string key_name(int vk) { return vk == VK_ESCAPE ? "Escape" : "Return"; }

using e2e::Geometry;
using e2e::Placed;

class LaidOut;

class UnderWindowManager : public e2e::DesktopFixture {
protected:
    UnderWindowManager() : DesktopFixture("quorvane-wm", "1024x768x24") {}

    // The in-memory display that says where dialogs go has no print server either, so "PDF
    // file" is the only printer on both displays.
    void SetUp() override {
        DesktopFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        start_program();
    }

    Placed placed(::Window window) { return e2e::placed(x(), window); }

    std::vector<long> cardinals(::Window window, const char* name) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        std::vector<long> values;
        if (XGetWindowProperty(x(), window, XInternAtom(x(), name, False), 0, 64, False, AnyPropertyType, &type,
                               &format, &items, &after, &data) == Success && data && format == 32)
            values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + items);
        if (data) XFree(data);
        return values;
    }

    bool has_keyboard(::Window window) { return e2e::wait_for_keyboard(x(), window); }

    // Where the window is once it has the size `width` x `height`, or when the wait is over.
    Placed sized(::Window window, int width, int height) {
        Placed at = placed(window);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(e2e::kPatience);
        while ((at.width != width || at.height != height) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            at = placed(window);
        }
        return at;
    }

    // The centre of the window manager's frame around `window` (the first dialog of a run
    // moves there once the window manager has told its frame), once it is within a pixel of
    // `wanted` or when the wait is over.
    std::pair<double, double> frame_centre(::Window window, std::pair<double, double> wanted) {
        std::pair<double, double> centre;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(e2e::kPatience);
        do {
            Placed at = placed(window);
            std::vector<long> extents = cardinals(window, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
            if (extents.size() != 4) extents.assign(4, 0);
            centre = {at.left + (at.width + extents[1] - extents[0]) / 2.0,
                      at.top + (at.height + extents[3] - extents[2]) / 2.0};
            if (std::abs(centre.first - wanted.first) <= 1 && std::abs(centre.second - wanted.second) <= 1) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < deadline);
        return centre;
    }

    // Chooses the item of `command` from menu `menu` with the keyboard.
    void choose(LaidOut& laidOut, int menu, UINT command);

    double widened(LaidOut& laidOut);

    // The window the window manager manages under `title`, looked for on the test's own
    // connection without waiting for another program; 0 if none comes in `seconds`.
    ::Window managed_window(const std::string& title, int seconds) {
        // A window in the manager's list may be gone by the time its name is asked.
        XErrorHandler previous = XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
        ::Window found = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!found && std::chrono::steady_clock::now() < deadline) {
            for (long id : cardinals(DefaultRootWindow(x()), "_NET_CLIENT_LIST")) {
                char* name = nullptr;
                if (XFetchName(x(), ::Window(id), &name) && name && title == name) found = ::Window(id);
                if (name) XFree(name);
            }
            if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        XSync(x(), False);
        XSetErrorHandler(previous);
        return found;
    }

    bool viewable(::Window window, int seconds) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        do {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(x(), window, &attributes) && attributes.map_state == IsViewable) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

};

// The same program on the in-memory display, to say where each dialog goes and how large it is.
class LaidOut : public e2e::LaidOutProgram {
public:
    LaidOut() : LaidOutProgram(1024, 768) {}

    RECT main_client() {
        RECT r = robot().client_rect(hwndMain);
        POINT p = robot().client_to_screen(hwndMain, 0, 0);
        return {int16_t(p.x), int16_t(p.y), int16_t(p.x + r.right), int16_t(p.y + r.bottom)};
    }

    Geometry dialog(const DialogCase& c, const std::string& list) {
        HWND hwnd = bring_up(c.command, c.title, c.through ? c.through : "", list);
        if (!hwnd) return {};
        Geometry g = geometry(hwnd);
        robot().press(c.closing_key);
        return g;
    }

    // A print job's cancel dialog, shown as the job shows it over the disabled main window.
    struct CancelDialog {
        Geometry geometry;
        display::Pixmap pixels;  // its client area
        POINT button;            // the Cancel button's centre in the client area
    };
    CancelDialog cancel_dialog() {
        HWND hwnd = robot().run([] {
            HWND d = CreateDialog(robot::program_instance(), "Abort", hwndMain, FARPROC(ABORTDLG));
            ShowWindow(d, SW_SHOWNORMAL);
            EnableWindow(hwndMain, FALSE);
            return d;
        });
        robot().idle();
        CancelDialog c{geometry(hwnd), client_pixels(hwnd), {}};
        const RECT& client = c.geometry.client;
        HWND button = robot().find_child(hwnd, IDC_ABORT_CANCEL);
        RECT size = robot().client_rect(button);
        POINT centre = robot().client_to_screen(button, size.right / 2, size.bottom / 2);
        c.button = {int16_t(centre.x - client.left), int16_t(centre.y - client.top)};
        robot().run([hwnd] {
            EnableWindow(hwndMain, TRUE);
            return DestroyWindow(hwnd);
        });
        return c;
    }
};

// How far right of the in-memory display's the dialogs' centres are on the X server. The window
// manager leaves the main window where the program put it (the menu bar is the top of the
// native window), and may widen it to the minimum tracking size, which is wider than the
// creation width: the dialogs centred on it move by half of that.
double UnderWindowManager::widened(LaidOut& laidOut) {
    RECT mainClient = laidOut.main_client();
    // On a busy machine the window may show before the window manager has put it there.
    auto there = [&](const Placed& at) { return at.left == mainClient.left && at.top + at.height == mainClient.bottom; };
    Placed mainPlaced = placed(main);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(e2e::kPatience);
    while (!there(mainPlaced) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        mainPlaced = placed(main);
    }
    EXPECT_EQ(mainPlaced.left, mainClient.left);
    EXPECT_EQ(mainPlaced.top + mainPlaced.height, mainClient.bottom);
    return (mainPlaced.width - (mainClient.right - mainClient.left)) / 2.0;
}

void UnderWindowManager::choose(LaidOut& laidOut, int menu, UINT command) {
    Desktop::choose(laidOut.letter(menu), laidOut.position(menu, command));
}

TEST_P(UnderWindowManager, each_dialog_comes_up_whole_where_the_program_puts_it_and_takes_the_keyboard) {
    LaidOut laidOut;
    double widened = this->widened(laidOut);
    ASSERT_FALSE(HasFailure());

    // The program runs in the test's folder, where the list to import is.
    std::ofstream(folder.at("list.csv")) << "Name,Street\nAda Lovelace,12 Analytical Row\n";
    for (const DialogCase& c : dialogs) {
        SCOPED_TRACE(c.name);
        if (c.needs_selection) store_and_select(laidOut, "Ada Lovelace", "12 Analytical Row");
        Geometry expected = laidOut.dialog(c, folder.at("list.csv"));
        ASSERT_GT(expected.client.right - expected.client.left, 100) << "the in-memory display shows no " << c.title;

        choose(laidOut, c.menu, c.command);
        if (c.through) {
            ::Window files = e2e::wait_for_window(c.through);
            ASSERT_NE(files, 0u) << c.through << " did not appear";
            ASSERT_TRUE(has_keyboard(files));
            run("xdotool type --delay 20 'list.csv' && xdotool key Return");
        }
        ::Window dialog = e2e::wait_for_window(c.title);
        ASSERT_NE(dialog, 0u) << c.title << " did not appear";
        ASSERT_TRUE(has_keyboard(dialog)) << c.title << " did not get the keyboard";
        Placed at = placed(dialog);
        EXPECT_EQ(at.width, expected.client.right - expected.client.left);
        EXPECT_EQ(at.height, expected.client.bottom - expected.client.top);

        // The window manager's frame has the centre the program gave the dialog's frame.
        std::pair<double, double> wanted{(expected.frame.left + expected.frame.right) / 2.0 + widened,
                                         (expected.frame.top + expected.frame.bottom) / 2.0};
        std::pair<double, double> centre = frame_centre(dialog, wanted);
        EXPECT_NEAR(centre.first, wanted.first, 1.0);
        EXPECT_NEAR(centre.second, wanted.second, 1.0);

        ::Window owner = 0;
        EXPECT_TRUE(XGetTransientForHint(x(), dialog, &owner) && owner == main);
        std::vector<long> state = cardinals(dialog, "_NET_WM_STATE");
        EXPECT_NE(std::find(state.begin(), state.end(), long(XInternAtom(x(), "_NET_WM_STATE_MODAL", False))),
                  state.end());

        run("xdotool key " + key_name(c.closing_key));
        EXPECT_TRUE(e2e::wait_until_gone(dialog)) << c.title << " did not take its key";
        ASSERT_TRUE(has_keyboard(main));
    }
}

TEST_P(UnderWindowManager, the_main_window_keeps_its_minimum_size) {
    XSizeHints hints{};
    long supplied;
    ASSERT_TRUE(XGetWMNormalHints(x(), main, &hints, &supplied));
    ASSERT_TRUE(hints.flags & PMinSize);

    // Grown first: the window may start at its minimum size, which a shrink must then keep.
    int wider = hints.min_width + 100, taller = hints.min_height + 60;
    run("xdotool windowsize " + std::to_string(main) + " " + std::to_string(wider) + " " + std::to_string(taller));
    Placed grown = sized(main, wider, taller);
    EXPECT_EQ(grown.width, wider);
    EXPECT_EQ(grown.height, taller);

    run("xdotool windowsize " + std::to_string(main) + " 120 90");
    Placed shrunk = sized(main, hints.min_width, hints.min_height);
    EXPECT_EQ(shrunk.width, hints.min_width);
    EXPECT_EQ(shrunk.height, hints.min_height);
}

TEST_P(UnderWindowManager, a_label_saved_and_opened_through_the_dialogs_comes_back_byte_for_byte) {
    LaidOut laidOut;
    store_label("Grace Hopper", "1 Compiler Lane");

    choose(laidOut, 0, IDM_FILE_SAVE);
    answer_file_dialog("Save As", "hopper.lbl");
    ASSERT_FALSE(HasFatalFailure());
    std::string saved = e2e::once_holding(folder.at("hopper.lbl"), "1 Compiler Lane");
    ASSERT_NE(saved.find("Grace Hopper"), std::string::npos);
    ASSERT_NE(saved.find("1 Compiler Lane"), std::string::npos);

    // A new table, then the file again through the Open dialog.
    choose(laidOut, 0, IDM_FILE_NEW);
    choose(laidOut, 0, IDM_FILE_OPEN);
    answer_file_dialog("Open", "hopper.lbl");
    ASSERT_FALSE(HasFatalFailure());

    // Saved under another name, what was opened is what was saved.
    choose(laidOut, 0, IDM_FILE_SAVEAS);
    answer_file_dialog("Save As", "again.lbl");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(e2e::once_holding(folder.at("again.lbl"), "1 Compiler Lane"), saved);
}

// A pager's or a task bar's close: the window manager sends WM_DELETE_WINDOW, which the
// program takes as the system menu's Close.
void ask_window_manager_to_close(::Display* x, ::Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(x, "_NET_CLOSE_WINDOW", False);
    message.xclient.format = 32;
    message.xclient.data.l[1] = 2;  // from a pager
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XSync(x, False);
}

TEST_P(UnderWindowManager, the_window_managers_close_button_ends_the_program) {
    ask_window_manager_to_close(x(), main);
    EXPECT_EQ(program->wait_exit(), 0);
}

TEST_P(UnderWindowManager, the_close_button_asks_about_unsaved_labels_and_no_ends_the_program) {
    store_label("Ada Lovelace", "12 Analytical Row");
    ask_window_manager_to_close(x(), main);
    // The question is a message box of the main window's, with the keyboard.
    ::Window question = wait_for_owned_by(main);
    ASSERT_NE(question, 0u) << "no question about the unsaved label";
    ASSERT_TRUE(has_keyboard(question));
    run("xdotool key n");
    EXPECT_EQ(program->wait_exit(), 0);
}

// The cancel dialog is up for as long as the job's pages take: a fraction of a second for the
// most copies the print dialog takes. The program is stopped as soon as the window manager
// manages the dialog, and let run a few milliseconds at a time until the dialog is painted, so
// that the Cancel button is pressed while the job is still drawing its pages.
TEST_P(UnderWindowManager, the_cancel_dialog_comes_up_whole_and_its_cancel_button_stops_the_job) {
    LaidOut laidOut;
    double widened = this->widened(laidOut);
    LaidOut::CancelDialog expected = laidOut.cancel_dialog();
    const RECT& client = expected.geometry.client;
    ASSERT_GT(client.right - client.left, 100) << "the in-memory display shows no cancel dialog";
    store_and_select(laidOut, "Ada Lovelace", "12 Analytical Row");

    choose(laidOut, 0, IDM_FILE_PRINT);
    ::Window print = e2e::wait_for_window("Print");
    ASSERT_NE(print, 0u);
    ASSERT_TRUE(has_keyboard(print));
    // The printer list, the PDF file's name, the copies.
    run("xdotool key --delay 40 Tab Tab && xdotool type --delay 40 9999");
    // On a busy machine the window manager and the test go first.
    setpriority(PRIO_PROCESS, id_t(program->pid()), 19);
    run("xdotool key Return");
    ::Window dialog = managed_window("Quorvane 3.1A for Windows", e2e::kPatience);
    program->signal(SIGSTOP);
    ASSERT_NE(dialog, 0u) << "the cancel dialog did not appear";
    ASSERT_TRUE(viewable(dialog, e2e::kPatience));

    Placed at = placed(dialog);
    EXPECT_EQ(at.width, client.right - client.left);
    EXPECT_EQ(at.height, client.bottom - client.top);
    std::pair<double, double> wanted{(expected.geometry.frame.left + expected.geometry.frame.right) / 2.0 + widened,
                                     (expected.geometry.frame.top + expected.geometry.frame.bottom) / 2.0};
    std::pair<double, double> centre = frame_centre(dialog, wanted);
    EXPECT_NEAR(centre.first, wanted.first, 1.0);
    EXPECT_NEAR(centre.second, wanted.second, 1.0);
    ::Window owner = 0;
    EXPECT_TRUE(XGetTransientForHint(x(), dialog, &owner) && owner == main);
    EXPECT_TRUE(has_keyboard(dialog));

    // Painted as on the in-memory display: its texts whole, the Cancel button with the focus.
    // On a busy machine the program's few milliseconds may bring it no time at all.
    display::Pixmap shown;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(e2e::kPatience);
    while (std::chrono::steady_clock::now() < deadline) {
        shown = e2e::grab(x(), at.left, at.top, at.width, at.height);
        if (e2e::differing_pixels(shown, expected.pixels) == 0) break;
        program->signal(SIGCONT);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        program->signal(SIGSTOP);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // its drawing reaches the server
    }
    // Its owner was disabled after it was shown; the window manager has been told since.
    auto modal = [&] {
        std::vector<long> state = cardinals(dialog, "_NET_WM_STATE");
        return std::find(state.begin(), state.end(), long(XInternAtom(x(), "_NET_WM_STATE_MODAL", False))) !=
               state.end();
    };
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(e2e::kPatience);
    while (!modal() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(modal());
    EXPECT_EQ(e2e::differing_pixels(shown, expected.pixels), 0);
    if (e2e::differing_pixels(shown, expected.pixels) != 0) {
        display::write_png(shown, "/tmp/quorvane-e2e-cancel-x11.png");
        display::write_png(expected.pixels, "/tmp/quorvane-e2e-cancel-headless.png");
    }

    run("xdotool mousemove " + std::to_string(at.left + expected.button.x) + " " +
        std::to_string(at.top + expected.button.y) + " click 1");
    program->signal(SIGCONT);
    EXPECT_TRUE(e2e::wait_until_gone(dialog)) << "the cancel dialog stayed";
    EXPECT_TRUE(has_keyboard(main));
    EXPECT_TRUE(program->running());
    // Nothing was delivered: the PDF file the job was for was never written.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(folder.at("labels.pdf")));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, UnderWindowManager, ::testing::Values("openbox", "metacity"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
