// The CLIPBOARD selection shared with other X programs, seen through xclip.
#include "x11_test_support.h"

#include "kernel/charset/charset.h"

#include <unistd.h>

#include <X11/Xatom.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace x11_test {
namespace {

// Runs the display's clipboard against real X clients in both directions. The program's side holds
// Windows-1252 with \r\n line ends and the desktop's UTF-8 with \n, so the tests compare exact
// bytes. The fixture's helpers play the outside world: one makes xclip the owner, the other has
// xclip ask the program for a target while its events are served. The later tests turn to
// transfers in pieces, one large that completes and one, from a hand-written owner on its own
// thread and connection, that never does.
class ClipboardTest : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked about
        // here before a display is opened.
        if (IsSkipped()) return;
        if (std::system("command -v xclip >/dev/null 2>&1") != 0) GTEST_SKIP() << "xclip is not installed";
        start();
    }

    // Another program takes the clipboard with `utf8`; xclip stays to serve it in the background.
    void offer_from_outside(const std::string& utf8) {
        // The owner is noted before xclip starts. Comparing with it, and not with None, also works
        // when the program or an earlier xclip holds the selection.
        Atom clipboard = XInternAtom(checker(), "CLIPBOARD", False);
        ::Window before = XGetSelectionOwner(checker(), clipboard);
        // printf '%s' adds no newline and leaves % and backslashes alone. The single quotes keep
        // the shell out of the text, so `utf8` must not contain one itself.
        std::string command = "printf '%s' '" + utf8 + "' | xclip -selection clipboard -i";
        ASSERT_EQ(std::system(command.c_str()), 0);
        // xclip claims the selection from its background process, a moment after it returns.
        for (int i = 0; i < kPatienceMilliseconds / 10 && XGetSelectionOwner(checker(), clipboard) == before; ++i)
            usleep(10000);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_NE(XGetSelectionOwner(checker(), clipboard), before);
    }

    std::string read_with_xclip(const std::string& target) {
        // The owner has to answer while xclip is still running, and std::system would block this
        // thread until xclip ended. `timeout` takes whole seconds here and ends an xclip that gets
        // no answer.
        return run_while_serving("timeout " + std::to_string(kPatienceMilliseconds / 1000) +
                                " xclip -o -selection clipboard -t " + target);
    }
};

TEST_F(ClipboardTest, text_given_to_the_desktop_is_utf8_and_latin1) {
    screen->set_clipboard_text("Zo\xEB \x80");  // Zoë €
    EXPECT_EQ(read_with_xclip("UTF8_STRING"), "Zo\xC3\xAB \xE2\x82\xAC");
    // 0xEB is ë in Latin-1 as in Windows-1252 and passes unchanged; 0x80 is the euro in
    // Windows-1252 only, so it becomes '?'.
    EXPECT_EQ(read_with_xclip("STRING"), "Zo\xEB ?") << "Latin-1 has no euro sign";
    EXPECT_EQ(read_with_xclip("TEXT"), "Zo\xC3\xAB \xE2\x82\xAC");
    std::string targets = read_with_xclip("TARGETS");
    for (const char* target : {"TARGETS", "UTF8_STRING", "STRING", "TEXT"})
        EXPECT_NE(targets.find(target), std::string::npos) << target;
}

TEST_F(ClipboardTest, line_ends_are_the_desktops_on_the_way_out_and_the_programs_on_the_way_in) {
    screen->set_clipboard_text("Anna\r\nBerg");
    EXPECT_EQ(read_with_xclip("UTF8_STRING"), "Anna\nBerg");
    EXPECT_EQ(screen->clipboard_text(), "Anna\r\nBerg") << "while the program owns it, from memory";
    // The last newline counts like the others: it is neither trimmed nor left without its \r.
    offer_from_outside("Anna\nBerg\n");
    EXPECT_EQ(screen->clipboard_text(), "Anna\r\nBerg\r\n");
}

TEST_F(ClipboardTest, text_from_another_program_reads_in_windows_1252_with_closest_letters) {
    EXPECT_FALSE(screen->clipboard_has_text());
    EXPECT_EQ(screen->clipboard_text(), "");
    BellWatch bells;
    // The literal is split because a \x escape takes every hex digit after it: the C, a and f of
    // "Caf" and the 5 would be read into the byte before them.
    offer_from_outside("\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87, \xE2\x80\x9C" "Caf\xC3\xA9\xE2\x80\x9D \xE2\x82\xAC" "5");
    EXPECT_TRUE(screen->clipboard_has_text());
    // Ł, Ż, ł and ć fall back to plain letters, while ó, the curly quotes, é and the euro have
    // bytes of their own (F3, 93 and 94, E9, 80).
    EXPECT_EQ(screen->clipboard_text(), "Lukasz Z\xF3lc, \x93" "Caf\xE9\x94 \x80" "5");  // Łukasz Żółć, “Café” €5
    EXPECT_FALSE(bells.rang()) << "every character had a form";
    offer_from_outside("\xCF\x80r\xC2\xB2");  // πr²: pi has no close letter
    // On the way in, a character without a close form is dropped and the bell rung; no '?' takes
    // its place.
    EXPECT_EQ(screen->clipboard_text(), "r\xB2");
    EXPECT_TRUE(bells.rang(kPatienceMilliseconds));
}

TEST_F(ClipboardTest, another_program_taking_the_clipboard_ends_the_programs_ownership) {
    screen->set_clipboard_text("mine");
    // X tells the old owner of its loss with a SelectionClear event, which is still unread when
    // the text is asked for below.
    offer_from_outside("theirs");
    // No events taken in between: the display must not answer from its stale copy.
    EXPECT_EQ(screen->clipboard_text(), "theirs");
}

TEST_F(ClipboardTest, events_arriving_while_waiting_for_the_owner_are_kept) {
    display::SurfaceId id = show(main_window_spec("Labels"));
    offer_from_outside("x");
    events.clear();
    // Sent before the clipboard is read, so the close request is already on its way while the
    // display waits for xclip's answer and must be put aside, not dropped.
    ask_to_close(window_named("Labels"));
    EXPECT_EQ(screen->clipboard_text(), "x");
    ASSERT_TRUE(wait_for([](const display::Event& e) { return e.type == display::Event::Type::CloseRequest; }));
    EXPECT_EQ(events.back().surface, id);
}

}  // namespace
}  // namespace x11_test

namespace x11_test {
namespace {

TEST_F(ClipboardTest, large_text_comes_in_pieces_and_whole) {
    // Beyond what xclip sends at once it hands the text over in pieces (the INCR protocol).
    std::string text;
    // The number makes each line different, so a lost, doubled or swapped piece shows. The
    // two-byte é lets a piece end in the middle of a character.
    for (int i = 0; text.size() < 3000000; ++i) text += "line " + std::to_string(i) + " \xC3\xA9\n";
    // The text goes through a file because three megabytes are too long for the shell command that
    // offer_from_outside builds.
    char path[] = "/tmp/quorvane-clipboard-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    close(fd);
    Atom clipboard = XInternAtom(checker(), "CLIPBOARD", False);
    ASSERT_EQ(std::system(("xclip -selection clipboard -i " + std::string(path)).c_str()), 0);
    for (int i = 0; i < kPatienceMilliseconds / 10 && XGetSelectionOwner(checker(), clipboard) == None; ++i)
        usleep(10000);
    std::string got = screen->clipboard_text();
    unlink(path);
    std::string expected;
    for (char c : kernel::cp1252_from_utf8(text).text) {
        if (c == '\n') expected += '\r';
        expected += c;
    }
    EXPECT_EQ(got.size(), expected.size());
    // EXPECT_TRUE keeps a failure from printing both texts in full.
    EXPECT_TRUE(got == expected);
}

}  // namespace
}  // namespace x11_test

namespace x11_test {
namespace {

// A clipboard owner that starts an incremental transfer and then hands over a piece now and
// then, never the last.
class EndlessOwner {
public:
    EndlessOwner() : thread_([this] { serve(); }) {
        // A constructor cannot use ASSERT, so after the wait the test has to check owning()
        // itself.
        for (int i = 0; i < kPatienceMilliseconds / 10 && !owning_; ++i) usleep(10000);
    }
    ~EndlessOwner() {
        // The thread must be joined before it is destroyed, or std::thread ends the process. The
        // loop looks at the flag between its short sleeps.
        stop_ = true;
        thread_.join();
    }
    bool owning() const { return owning_; }

private:
    void serve() {
        ::Display* d = XOpenDisplay(nullptr);
        // owning_ stays false, which the test reports as a failure.
        if (!d) return;
        ::Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        Atom clipboard = XInternAtom(d, "CLIPBOARD", False), incr = XInternAtom(d, "INCR", False);
        XSetSelectionOwner(d, clipboard, window, CurrentTime);
        XSync(d, False);
        owning_ = XGetSelectionOwner(d, clipboard) == window;
        ::Window requestor = None;
        Atom property = None, target = None;
        bool taken = false;
        while (!stop_) {
            // XPending keeps XNextEvent from blocking, so the loop gets back to stop_ even when no
            // event comes.
            while (XPending(d)) {
                XEvent event;
                XNextEvent(d, &event);
                if (event.type == SelectionRequest) {
                    const XSelectionRequestEvent& request = event.xselectionrequest;
                    requestor = request.requestor;
                    property = request.property;
                    target = request.target;
                    // Selected before the property is written; otherwise the requestor's first
                    // delete, which asks for the first piece, could go unseen.
                    XSelectInput(d, requestor, PropertyChangeMask);
                    // An INCR property carries a lower bound of the size, here 1048576 bytes. Xlib
                    // reads format 32 data as an array of long, whatever the width of long.
                    long size = 1 << 20;
                    XChangeProperty(d, requestor, property, incr, 32, PropModeReplace,
                                    reinterpret_cast<unsigned char*>(&size), 1);
                    XEvent reply{};
                    reply.xselection = {SelectionNotify, 0, True, d, requestor, request.selection, target, property,
                                        request.time};
                    XSendEvent(d, requestor, False, NoEventMask, &reply);
                } else if (event.type == PropertyNotify && event.xproperty.window == requestor &&
                           event.xproperty.atom == property && event.xproperty.state == PropertyDelete) {
                    // Each delete by the requestor asks for the next piece. This owner's own
                    // writes arrive as PropertyNewValue and do not count.
                    taken = true;
                }
            }
            if (taken) {
                // A piece every fifth of a second keeps the transfer alive, so a limit on silence
                // between pieces would not end it. The empty piece that marks the end is never
                // sent.
                usleep(200000);
                XChangeProperty(d, requestor, property, target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>("ab"), 2);
                taken = false;
            }
            XFlush(d);
            usleep(5000);
        }
        XCloseDisplay(d);
    }

    // Declared before thread_, so both flags are initialised before serve() can touch them.
    std::atomic<bool> owning_ = false, stop_ = false;
    std::thread thread_;
};

TEST_F(ClipboardTest, an_owner_that_never_finishes_is_given_up) {
    EndlessOwner owner;
    ASSERT_TRUE(owner.owning());
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(screen->clipboard_text(), "") << "a transfer cut short is not the owner's text";
    // This owner answers any target with INCR, so the second question runs into the same endless
    // transfer as the first.
    EXPECT_FALSE(screen->clipboard_has_text());
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10) << "given up in a few seconds, once for each question";
}

}  // namespace
}  // namespace x11_test
