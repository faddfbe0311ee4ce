// The CLIPBOARD selection shared with other X programs, seen through xclip.
#include "x11_test_support.h"

#include "kernel/charset.h"

#include <unistd.h>

#include <cstdlib>

namespace x11_test {
namespace {

class ClipboardTest : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped()) return;
        if (std::system("command -v xclip >/dev/null 2>&1") != 0) GTEST_SKIP() << "xclip is not installed";
        start();
    }

    // Another program takes the clipboard with `utf8`; xclip stays to serve it in the background.
    void offer_from_outside(const std::string& utf8) {
        Atom clipboard = XInternAtom(checker(), "CLIPBOARD", False);
        ::Window before = XGetSelectionOwner(checker(), clipboard);
        std::string command = "printf '%s' '" + utf8 + "' | xclip -selection clipboard -i";
        ASSERT_EQ(std::system(command.c_str()), 0);
        // xclip claims the selection from its background process, a moment after it returns.
        for (int i = 0; i < 200 && XGetSelectionOwner(checker(), clipboard) == before; ++i) usleep(10000);
        ASSERT_NE(XGetSelectionOwner(checker(), clipboard), before);
    }

    std::string read_with_xclip(const std::string& target) {
        return run_while_serving("timeout 5 xclip -o -selection clipboard -t " + target);
    }
};

TEST_F(ClipboardTest, TextGivenToTheDesktopIsUtf8AndLatin1) {
    screen->set_clipboard_text("Zo\xEB \x80");  // Zoë €
    EXPECT_EQ(read_with_xclip("UTF8_STRING"), "Zo\xC3\xAB \xE2\x82\xAC");
    EXPECT_EQ(read_with_xclip("STRING"), "Zo\xEB ?") << "Latin-1 has no euro sign";
    EXPECT_EQ(read_with_xclip("TEXT"), "Zo\xC3\xAB \xE2\x82\xAC");
    std::string targets = read_with_xclip("TARGETS");
    for (const char* target : {"TARGETS", "UTF8_STRING", "STRING", "TEXT"})
        EXPECT_NE(targets.find(target), std::string::npos) << target;
}

TEST_F(ClipboardTest, LineEndsAreTheDesktopsOnTheWayOutAndTheProgramsOnTheWayIn) {
    screen->set_clipboard_text("Anna\r\nBerg");
    EXPECT_EQ(read_with_xclip("UTF8_STRING"), "Anna\nBerg");
    EXPECT_EQ(screen->clipboard_text(), "Anna\r\nBerg") << "while the program owns it, from memory";
    offer_from_outside("Anna\nBerg\n");
    EXPECT_EQ(screen->clipboard_text(), "Anna\r\nBerg\r\n");
}

TEST_F(ClipboardTest, TextFromAnotherProgramReadsInWindows1252) {
    EXPECT_FALSE(screen->clipboard_has_text());
    EXPECT_EQ(screen->clipboard_text(), "");
    offer_from_outside("Caf\xC3\xA9 \xE2\x82\xAC" "5 \xCF\x80");  // Café €5 π
    EXPECT_TRUE(screen->clipboard_has_text());
    EXPECT_EQ(screen->clipboard_text(), "Caf\xE9 \x80" "5 ?") << "pi is not in Windows-1252";
}

TEST_F(ClipboardTest, AnotherProgramTakingTheClipboardEndsTheProgramsOwnership) {
    screen->set_clipboard_text("mine");
    offer_from_outside("theirs");
    // No events taken in between: the display must not answer from its stale copy.
    EXPECT_EQ(screen->clipboard_text(), "theirs");
}

TEST_F(ClipboardTest, EventsArrivingWhileWaitingForTheOwnerAreKept) {
    display::SurfaceId id = show(main_window_spec("Labels"));
    offer_from_outside("x");
    events.clear();
    ask_to_close(window_named("Labels"));
    EXPECT_EQ(screen->clipboard_text(), "x");
    ASSERT_TRUE(wait_for([](const display::Event& e) { return e.type == display::Event::Type::CloseRequest; }));
    EXPECT_EQ(events.back().surface, id);
}

}  // namespace
}  // namespace x11_test

namespace x11_test {
namespace {

TEST_F(ClipboardTest, LargeTextComesInPiecesAndWhole) {
    // Beyond what xclip sends at once it hands the text over in pieces (the INCR protocol).
    std::string text;
    for (int i = 0; text.size() < 3000000; ++i) text += "line " + std::to_string(i) + " \xC3\xA9\n";
    char path[] = "/tmp/quorvane-clipboard-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    close(fd);
    Atom clipboard = XInternAtom(checker(), "CLIPBOARD", False);
    ASSERT_EQ(std::system(("xclip -selection clipboard -i " + std::string(path)).c_str()), 0);
    for (int i = 0; i < 200 && XGetSelectionOwner(checker(), clipboard) == None; ++i) usleep(10000);
    std::string got = screen->clipboard_text();
    unlink(path);
    std::string expected;
    for (char c : kernel::cp1252_from_utf8(text).text) {
        if (c == '\n') expected += '\r';
        expected += c;
    }
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
}

}  // namespace
}  // namespace x11_test
