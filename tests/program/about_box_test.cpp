// The About box: its live lines painted from the system's figures at their places, how it
// closes, and CenterDialog's placement.
#include "program_fixture.h"

#include <atomic>

#include "dialogs/dialogs.h"
#include "gdi/gdi_internal.h"
#include "test_hooks/given_figures.h"

namespace {

struct Figures {
    const char* name;
    kernel::SystemFigures figures;
    const char* lines[5];  // at lines 7 to 11; null where nothing is drawn
};

void PrintTo(const Figures& f, std::ostream* os) { *os << f.name; }

class AboutLines : public ProgramFixture, public ::testing::WithParamInterface<Figures> {
protected:
    AboutLines() : ProgramFixture(640, 480, 0, false) {}

    // What TextOut of `text` draws with the system font on white: the cell only.
    display::Pixmap rendered(const std::string& text) {
        return robot.run([text] {
            HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
            TEXTMETRIC tm{};
            GetTextMetrics(ic, &tm);
            int width = LOWORD(GetTextExtent(ic, text.c_str(), int(text.size())));
            DeleteDC(ic);
            display::Pixmap pixels(width, tm.tmHeight, 0xFFFFFF);
            HDC hdc = gdi::create_pixmap_dc(&pixels, 0, 0, display::Region(display::IRect{0, 0, width, tm.tmHeight}));
            TextOut(hdc, 0, 0, text.c_str(), int(text.size()));
            gdi::release_pixmap_dc(hdc);
            return pixels;
        });
    }
};

TEST_P(AboutLines, each_line_shows_its_figure_in_its_format_at_its_place) {
    kernel::SystemFigures figures = GetParam().figures;
    start([figures] { kernel::set_system_figures_for_tests(figures); });
    ASSERT_TRUE(choose("Help", "About Quorvane..."));
    HWND about = window_captioned("About Quorvane");
    ASSERT_TRUE(about);
    int cx = robot.run([] { return int(cxChar); });
    int cy = robot.run([] { return int(cyLine); });
    RECT client = robot.client_rect(about);
    POINT origin = robot.client_to_screen(about, 0, 0);
    display::Pixmap screen = robot.screenshot();
    // The lowest line starts inside the box, so every line is seen at least in part.
    ASSERT_LT(11 * cy, client.bottom);

    for (int i = 0; i < 5; ++i) {
        const char* line = GetParam().lines[i];
        int x = 8 * cx, y = (7 + i) * cy;
        if (!line) {
            // Nothing drawn: the row is the dialog's background throughout.
            uint32_t background = screen.at(origin.x + x, origin.y + y);
            for (int row = y; row < std::min<int>(y + cy, client.bottom); ++row)
                for (int col = x; col < std::min<int>(x + 13 * cx, client.right); ++col)
                    ASSERT_EQ(screen.at(origin.x + col, origin.y + row), background) << "line " << 7 + i;
            continue;
        }
        display::Pixmap expected = rendered(line);
        int differing = 0;
        for (int row = 0; row < expected.height && y + row < client.bottom; ++row)
            for (int col = 0; col < expected.width && x + col < client.right; ++col)
                if (screen.at(origin.x + x + col, origin.y + y + row) != expected.at(col, row)) ++differing;
        EXPECT_EQ(differing, 0) << "line " << 7 + i << ": \"" << line << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AboutLines,
    ::testing::Values(
        Figures{"windows_3_1_enhanced",
                {0x0A03, WF_ENHANCED | WF_80x87, 500000, 7000000, 0},
                {"Windows Version:          3.10", "Memory free:                  488 K",
                 "System Resources:        0%", "Enhanced Mode", "80X87 Present"}},
        Figures{"windows_3_0_standard",
                {0x0003, WF_STANDARD, 2097152, 0, 57},
                {"Windows Version:          3.0", "Memory free:                  2048 K",
                 "System Resources:        57%", "Standard Mode", "80X87 Absent"}},
        Figures{"small_frame_both_modes",
                {0x0A03, WF_SMALLFRAME | WF_ENHANCED | WF_STANDARD, 1048576, 4194304, 100},
                {"Windows Version:          3.10", "Memory free: 1024 K below, 4096 K above",
                 "System Resources:        100%", "Enhanced Mode", "80X87 Absent"}},
        Figures{"real_mode_no_mode_line",
                {0x0A03, WF_80x87, 1023, 0, 9},
                {"Windows Version:          3.10", "Memory free:                  0 K",
                 "System Resources:        9%", nullptr, "80X87 Present"}}),
    [](const auto& info) { return std::string(info.param.name); });

using AboutBox = ProgramFixture;

// Runs the About box as the dispatcher does, keeping its result.
void RunAbout(robot::Robot& robot, std::atomic<int>& result) {
    robot.display().post_task([&result] {
        FARPROC instance = MakeProcInstance(FARPROC(ABOUTDBPROC), hInst);
        result = DialogBox(hInst, "About", hwndMain, instance);
        FreeProcInstance(instance);
    });
    robot.idle();
}

TEST_F(AboutBox, closing_from_the_system_menu_ends_it_with_result_1_and_esc_does_not) {
    std::atomic<int> result{-100};
    RunAbout(robot, result);
    HWND about = window_captioned("About Quorvane");
    ASSERT_TRUE(about);
    robot.press(VK_ESCAPE);
    EXPECT_TRUE(robot.exists(about));
    EXPECT_EQ(result, -100);
    robot.send(about, WM_SYSCOMMAND, SC_CLOSE, 0);
    robot.idle();
    EXPECT_FALSE(robot.exists(about));
    EXPECT_EQ(result, 1);
}

TEST_F(AboutBox, ok_ends_it_with_result_1_and_the_focus_starts_on_ok) {
    std::atomic<int> result{-100};
    RunAbout(robot, result);
    HWND about = window_captioned("About Quorvane");
    ASSERT_TRUE(about);
    EXPECT_EQ(robot.focus(), robot.find_child(about, 110));
    robot.press(VK_RETURN);
    EXPECT_FALSE(robot.exists(about));
    EXPECT_EQ(result, 1);
}

struct Placement {
    int client_width, client_height;  // of the main window
    int left, top;                    // the main window's position
    int dialog_width, dialog_height;
};

// Sizes the main window so that its client area is as asked, makes a popup of the dialog's
// size, centres it; the popup's rectangle and the main window's.
std::pair<RECT, RECT> Centre(robot::Robot& robot, Placement p) {
    return robot.run([p] {
        RECT frame, client;
        GetWindowRect(hwndMain, &frame);
        GetClientRect(hwndMain, &client);
        int extraW = (frame.right - frame.left) - client.right;
        int extraH = (frame.bottom - frame.top) - client.bottom;
        MoveWindow(hwndMain, p.left, p.top, p.client_width + extraW, p.client_height + extraH, TRUE);
        HWND dialog = CreateWindow("static", "", WS_POPUP, 0, 0, p.dialog_width, p.dialog_height, hwndMain, HMENU(),
                                   hInst, nullptr);
        BOOL moved = CenterDialog(dialog);
        RECT placed;
        GetWindowRect(dialog, &placed);
        DestroyWindow(dialog);
        GetWindowRect(hwndMain, &frame);
        if (!moved) placed = RECT{-1, -1, -1, -1};
        return std::make_pair(placed, frame);
    });
}

// Over the middle of the whole window, caption and menu bar included, where message boxes and
// the file and print dialogs come up too: not lower by half of what is above the client area.
TEST_F(AboutBox, center_dialog_places_the_dialog_over_the_middle_of_the_main_window) {
    auto [placed, frame] = Centre(robot, {401, 301, 20, 30, 301, 151});
    EXPECT_EQ(placed.left, (frame.left + frame.right - 301) / 2);
    EXPECT_EQ(placed.top, (frame.top + frame.bottom - 151) / 2);
    EXPECT_EQ(placed.right - placed.left, 301);
    EXPECT_EQ(placed.bottom - placed.top, 151);
}

TEST_F(AboutBox, center_dialog_keeps_the_dialog_on_the_screen) {
    // A main window at the screen's right edge: the dialog ends at the edge.
    auto [off, frame] = Centre(robot, {300, 200, 560, 30, 300, 100});
    EXPECT_GT((frame.left + frame.right + 300) / 2, 640);
    EXPECT_EQ(off.right, 640);
    EXPECT_EQ(off.top, (frame.top + frame.bottom - 100) / 2);
    // Larger than the screen: from its top left corner.
    auto [over, frame2] = Centre(robot, {200, 100, 20, 30, 700, 500});
    EXPECT_EQ(over.left, 0);
    EXPECT_EQ(over.top, 0);
}

}  // namespace
