// The robot drives a program on the in-memory display, as a user would: it presses keys, types,
// clicks, and looks at windows, texts and pixels. The program runs on its own thread; every
// call waits until that thread is idle in its wait for input, then acts or looks.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "display/headless/headless_display.h"
#include "gdi/printer/printer_device.h"

namespace robot {

// The instance handle the robot passes to the program.
HINSTANCE program_instance();
// The plain message loop of a program under test: messages translated and dispatched until
// WM_QUIT, whose code it returns.
int message_loop();

struct SpiedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class Robot {
public:
    // The program's state folder (XDG_STATE_HOME, where it keeps what outlives a run) is one
    // of the robot's own, removed with it: nothing of the user's home reaches a program under
    // test, and nothing of a test reaches the home. A test may point it elsewhere before start.
    explicit Robot(int screenWidth = 640, int screenHeight = 480, unsigned locks = 0);
    ~Robot();
    Robot(const Robot&) = delete;
    Robot& operator=(const Robot&) = delete;

    // The program: `main` runs on the program's thread and its result is the exit code.
    void start(std::function<int()> main);
    bool running();
    // Waits for the program to end (at most `timeoutMilliseconds`); its exit code, or -9999.
    int wait_exit(int timeoutMilliseconds = 10000);
    // Waits until the program is idle.
    void idle();

    // Runs `f` on the program's thread and returns its result.
    template <class F>
    auto run(F f) -> decltype(f()) {
        using R = decltype(f());
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(f));
        std::future<R> result = task->get_future();
        display_->post_task([task] { (*task)(); });
        wait_for(result);
        return result.get();
    }

    // Keyboard. Modifiers are display::MOD_SHIFT, MOD_CONTROL, MOD_ALT.
    void key_down(int vk, unsigned modifiers = 0, bool repeat = false);
    void key_up(int vk, unsigned modifiers = 0);
    void press(int vk, unsigned modifiers = 0);
    void type(const std::string& text);  // Windows-1252 text, one key press a character

    // Mouse, in screen coordinates.
    void mouse_move(int x, int y);
    void mouse_down(int x, int y, int button = 1);
    void mouse_up(int x, int y, int button = 1);
    void click(int x, int y, int button = 1);
    void double_click(int x, int y);
    void wheel(int x, int y, int delta);
    void click(HWND hwnd);  // the middle of its client area
    void double_click(HWND hwnd);
    // The desktop asks a top-level window to close, as a window manager's close button does.
    void ask_to_close(HWND hwnd);
    POINT client_to_screen(HWND hwnd, int x, int y);

    // Windows.
    HWND find_window(const char* className, const char* caption = nullptr);  // top level, topmost
    HWND find_child(HWND parent, int id);
    HWND find_child(HWND parent, const char* className, int index = 0);
    std::vector<HWND> top_level_windows();
    std::string text(HWND hwnd);
    std::string class_name(HWND hwnd);
    HWND focus();
    HWND active_window();
    bool enabled(HWND hwnd);
    bool visible(HWND hwnd);
    bool exists(HWND hwnd);
    RECT window_rect(HWND hwnd);
    RECT client_rect(HWND hwnd);
    LRESULT send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Spying: every message a window's procedure receives from now on is recorded.
    void spy(HWND hwnd);
    std::vector<SpiedMessage> spied(HWND hwnd);
    void clear_spied(HWND hwnd);

    // Screen and desktop, in device pixels: the logical ones unless the display was given a
    // scale (HeadlessDisplay::set_scale).
    display::Pixmap screenshot();
    uint32_t pixel(int x, int y);  // 0x00RRGGBB
    bool save_png(const std::string& path);
    int beeps();
    std::string clipboard();
    void set_clipboard(const std::string& text);
    display::HeadlessDisplay& display() { return *display_; }

    // Menus (robot_menus.cpp). Titles and items are named by their text as shown: without
    // the '&' marks and without what follows a tab. Each acts with clicks, as a user would.
    struct MenuItemView {
        bool found = false;
        std::string text;  // as stored, marks and tab included
        bool grayed = false;
        bool checked = false;
    };
    struct MenuHighlight {
        bool open = false;  // a menu is in use
        int title = -2;     // highlighted bar item, -1 for the system menu, -2 for none
        bool popup_open = false;
        int item = -1;      // highlighted item of the open popup, -1 for none
        std::string text;   // the highlighted item's (or else the title's) text as shown
        UINT id = 0;        // its command id; 0 for a title or a separator
    };
    bool open_menu(HWND window, int index);          // a click on the bar item
    bool open_menu(HWND window, const char* title);
    bool open_system_menu(HWND window);              // a click on the system box
    bool choose_menu_item(const char* text);         // a click on an item of the open popup
    bool menu_open();
    MenuHighlight menu_highlight();
    MenuItemView menu_item(HWND window, UINT id);    // in the bar's popups or the system menu
    HWND menu_popup_window();                        // the open popup's window, or 0

    // Dialogs and message boxes (robot_dialogs.cpp). Controls are named by their id, buttons
    // also by their text (with or without its '&'); each acts with clicks and keys.
    struct MessageBoxView {
        bool found = false;
        HWND hwnd;
        std::string text;
        std::string caption;
        UINT style = 0;  // as passed to MessageBox: MB_ICON*, the buttons, MB_DEFBUTTON*
    };
    MessageBoxView message_box();  // the topmost message box shown
    bool press_message_box_button(const char* text);
    bool press_message_box_button(int id);
    // Focuses the control with a click, selects all its text and types `text` over it.
    bool set_dialog_text(HWND dialog, int id, const std::string& text);
    bool press_dialog_button(HWND dialog, int id);
    bool press_dialog_button(HWND dialog, const char* text);
    std::string dialog_text(HWND dialog, int id);

private:
    template <class T>
    void wait_for(std::future<T>& f) {
        while (f.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
            if (!running()) {
                if (f.wait_for(std::chrono::milliseconds(200)) == std::future_status::ready) return;
                fail("the program ended before a task could run");
            }
        }
    }
    void push(display::Event e);
    // Aims a pointer event at the surface under the screen point; false when there is none.
    bool pointer_event(display::Event::Type type, int x, int y, display::Event& e);
    void mouse_event(display::Event::Type type, int x, int y, int button, int wheel);
    [[noreturn]] void fail(const char* what);

    display::HeadlessDisplay* display_;
    std::string state_folder_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<int> exit_code_{-9999};
    uint32_t clock_ = 1000;
};

// ---------------------------------------------------------------------------------------------
// Printing (robot_printing.cpp): the program's print jobs as the printer received them, the
// recording printer, and the user's hand while a job prints.

// From now on every print job is kept with its pages, the text and position of each TextOut,
// the results of its page ends and ENDDOC, and its PDF.
void record_print_jobs(Robot& robot);
std::vector<gdi::PrintJob> print_jobs(Robot& robot);
// From now on the printer contexts the print dialog returns are recording printers
// (gdi/recording_printer.h): a page `pageHeight` device units high and a default font of these
// metrics. With `copies` 0 or more the print dialog reports that count whatever was typed;
// `startResult` is what STARTDOC answers.
void use_test_printer(Robot& robot, int pageHeight, int fontHeight, int externalLeading, int averageWidth,
                      int copies = -1, int startResult = 1);
// When a job reaches the end of page `page` (from 1), a click on the middle of control `id`
// of the top-level window captioned `caption` arrives, as the user's click would.
void click_while_printing(Robot& robot, int page, const char* caption, int id);

}  // namespace robot
