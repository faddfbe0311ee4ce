// The status bar: its panes, the indicators and the record count, the menu help line and the
// progress texts, checked on the screen against text drawn afresh in the status font.
#include <string>
#include <vector>

#include "bars_fixture.h"
#include "mainwnd/command_table.h"
#include "res/resource.h"

namespace {

// Each x except the help pane's left edge is counted from the right edge, so a resize calls for
// new Panes. With W 600 and cx 8, count spans 512 to 592, num 472 to 504, caps 424 to 464 and help
// 8 to 416, one character apart.
struct Panes {
    int W, H, cx;
    RECT count() const { return {int16_t(W - 11 * cx), 3, int16_t(W - cx), int16_t(H - 1)}; }
    RECT num() const { return {int16_t(W - 16 * cx), 3, int16_t(W - 12 * cx), int16_t(H - 1)}; }
    RECT caps() const { return {int16_t(W - 22 * cx), 3, int16_t(W - 17 * cx), int16_t(H - 1)}; }
    RECT help() const { return {int16_t(cx), 3, int16_t(W - 23 * cx), int16_t(H - 1)}; }
    // Where the help line and the progress text are set: clear of the help pane's left edge.
    RECT help_text() const { return {int16_t(cx + 4), 3, int16_t(W - 25 * cx - 1), int16_t(H - 1)}; }
    // Inside a box's lines.
    static RECT inside(RECT r) { return {int16_t(r.left + 1), 4, r.right, r.bottom}; }
};

// GREY is a box's top and left lines, WHITE its bottom and right ones, which makes it look sunken;
// LIGHT_GREY is the bar around it.
constexpr uint32_t GREY = 0x808080, WHITE = 0xFFFFFF, LIGHT_GREY = 0xC0C0C0;

}  // namespace

class StatusBar : public BarsFixture {
protected:
    Panes panes() {
        RECT rc = robot.client_rect(statbar());
        return {rc.right, rc.bottom, char_width()};
    }
    // Has the bar erased and painted again, then waits for the program to go idle so that pixels
    // are read only after the painting.
    void repaint() {
        HWND bar = statbar();
        robot.run([bar] {
            InvalidateRect(bar, nullptr, TRUE);
            return 0;
        });
        robot.idle();
    }
    // Sets the program's counter directly, with no records behind it. Assigning it draws nothing,
    // hence the repaint.
    void set_count(int n) {
        robot.run([n] { return nRecords = int16_t(n); });
        repaint();
    }
    // The pane shows exactly `text` drawn centred (or "" for an empty box).
    std::string pane_shows(RECT pane, const std::string& text) {
        // An empty result means no difference, so callers expect "" for a match. The box's lines
        // are left out of the comparison.
        return difference(client_pixels(statbar()), drawn_text(text, pane, DT_CENTER | STATUS_TEXT_FORMAT),
                          Panes::inside(pane));
    }
    // The help pane shows exactly `text`, set where the help line is set.
    std::string help_shows(const std::string& text) {
        // The text is set in the narrower help_text rectangle but the whole pane is compared, so
        // remains of an earlier, longer line count as a difference.
        return difference(client_pixels(statbar()), drawn_text(text, panes().help_text(), STATUS_TEXT_FORMAT),
                          Panes::inside(panes().help()));
    }
    // Packs the message the 16-bit way: wParam holds the item's id or the popup's handle, and the
    // low word of lParam holds the flags.
    void menu_select(WPARAM wParam, WORD flags) {
        HWND bar = statbar();
        robot.send(bar, WM_MENUSELECT, wParam, MAKELONG(flags, 0));
        robot.idle();
    }
};

TEST_F(StatusBar, panes_are_sunken_boxes_at_fixed_distances_from_the_right_edge) {
    // Two widths tell distances kept from the right edge apart from fixed positions that happen to
    // fit one width.
    for (int width : {420, 600}) {
        HWND main = robot.run([] { return hwndMain; });
        robot.run([main, width] { return MoveWindow(main, 0, 0, width, 23 * cyLine, TRUE); });
        robot.idle();
        Panes p = panes();
        display::Pixmap bar = client_pixels(statbar());
        EXPECT_EQ(p.W, robot.client_rect(main).right);
        EXPECT_EQ(bar.at(p.W / 2, 1), WHITE) << "white line along the top";
        struct Box {
            int xl, xr;
        };
        // The num and caps boxes have their left line two pixels before the rectangles in Panes:
        // with W 600 and cx 8, num's line is at 470 and its rectangle starts at 472.
        for (Box b : {Box{p.W - 11 * p.cx, p.W - p.cx}, Box{p.W - 16 * p.cx - 2, p.W - 12 * p.cx},
                      Box{p.W - 22 * p.cx - 2, p.W - 17 * p.cx}, Box{p.cx, p.W - 23 * p.cx}}) {
            SCOPED_TRACE("width " + std::to_string(width) + ", box " + std::to_string(b.xl) + ".." +
                         std::to_string(b.xr));
            int mid = (b.xl + b.xr) / 2;
            EXPECT_EQ(bar.at(mid, 3), GREY) << "top edge";
            EXPECT_EQ(bar.at(b.xl, p.H / 2), GREY) << "left edge";
            EXPECT_EQ(bar.at(mid, p.H - 1), WHITE) << "bottom edge";
            EXPECT_EQ(bar.at(b.xr, p.H / 2), WHITE) << "right edge";
            EXPECT_EQ(bar.at(b.xl - 1, p.H / 2), LIGHT_GREY) << "nothing left of the box";
            EXPECT_EQ(bar.at(b.xr + 1, p.H / 2), LIGHT_GREY) << "nothing right of the box";
        }
    }
}

TEST_F(StatusBar, record_count_pane_shows_the_count_and_stays_empty_at_zero) {
    struct Case {
        int count;
        const char* text;
    };
    // Zero comes again after 25, so the pane must also lose a text it has shown, not merely start
    // empty. The word stays plural at 1.
    for (Case c : {Case{0, ""}, Case{1, "1 records"}, Case{25, "25 records"}, Case{0, ""}, Case{430, "430 records"}}) {
        SCOPED_TRACE(c.count);
        set_count(c.count);
        EXPECT_EQ(pane_shows(panes().count(), c.text), "");
        if (c.count == 1) { EXPECT_NE(pane_shows(panes().count(), "25 records"), "") << "the check can fail"; }
    }
}

TEST_F(StatusBar, caps_and_num_panes_follow_the_flags) {
    for (int caps : {0, 1})
        for (int num : {0, 1}) {
            SCOPED_TRACE("caps " + std::to_string(caps) + " num " + std::to_string(num));
            robot.run([=] {
                CapsLockOn = int16_t(caps);
                return NumLockOn = int16_t(num);
            });
            repaint();
            EXPECT_EQ(pane_shows(panes().caps(), caps ? "CAPS" : ""), "");
            EXPECT_EQ(pane_shows(panes().num(), num ? "NUM" : ""), "");
        }
}

TEST_F(StatusBar, highlighted_popups_and_items_show_their_help_line) {
    HMENU menu = robot.run([] { return GetMenu(hwndMain); });
    struct Case {
        WPARAM wParam;
        WORD flags;
        std::string text;
    };
    // A popup is named by its menu handle, not by an id; the cast keeps the low 16 bits, as the
    // 16-bit message carries it.
    auto popup = [&](int i) { return WPARAM(WORD(robot.run([=] { return GetSubMenu(menu, i); }))); };
    std::vector<Case> cases;
    // Every command's help line is its record's.
    for (const Command& c : Commands())
        if (c.statusHelp) cases.push_back({c.id, 0, c.statusHelp});
    cases.insert(cases.end(), {
        {popup(0), MF_POPUP, "Create, open, save, or quit"},
        {popup(1), MF_POPUP, "Cut, copy, paste, or delete"},
        {popup(2), MF_POPUP, "Display help information"},
        // The blanks at the end belong to the text; the misspelling too.
        {IDM_FILE_EXIT, 0, "Exit to Windows                    "},
        {IDM_HELP_EDITING, 0, "Help on Editing Lablels"},
        {IDM_EDIT_DELETE, MF_GRAYED, "Delete selected text              "},
        // Nothing to say: the pane is cleared.
        {IDM_EDIT_ERASE, 0, ""},
        {IDM_HELP_FORM, 0, ""},
        {IDM_HELP_SELECTING, 0, ""},
        {0, MF_SEPARATOR, ""},
        {WPARAM(WORD(robot.run([] { return GetSystemMenu(hwndMain, FALSE); }))), MF_POPUP, ""},
        {SC_CLOSE, MF_SYSMENU, ""},
        {IDM_FILE_OPEN, 0, "Open an existing label file         "},
        {0, 0xFFFF, ""},  // the menu closes
    });
    // No repaint comes between cases, so each must replace what the one before left: Erase has to
    // clear Delete's line, and the closing menu Open's.
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" for " + std::to_string(c.wParam));
        menu_select(c.wParam, c.flags);
        EXPECT_EQ(help_shows(c.text), "");
    }
    menu_select(IDM_HELP_EDITING, 0);
    EXPECT_NE(help_shows("Help on Editing Labels"), "") << "the check can fail";
}

TEST_F(StatusBar, a_repaint_clears_the_menu_help_line_and_the_progress_text) {
    for (WPARAM id : {WPARAM(STATUS_READING), WPARAM(IDM_FILE_SAVE)}) {
        if (id == STATUS_READING) robot.send(statbar(), WM_COMMAND, id, 0);
        else menu_select(id, 0);
        robot.idle();
        // Without a text on the pane first, the check after the repaint would prove nothing.
        ASSERT_NE(help_shows(""), "");
        repaint();
        EXPECT_EQ(help_shows(""), "");
    }
}

TEST_F(StatusBar, progress_texts_are_drawn_at_once_and_other_commands_draw_nothing) {
    HWND bar = statbar();
    struct Case {
        WPARAM id;
        const char* text;
    };
    for (Case c : {Case{STATUS_READING, "Reading file..."}, Case{STATUS_WRITING, "Writing file..."}}) {
        SCOPED_TRACE(c.text);
        repaint();
        // No idle wait follows: the text has to be on the bar when the send returns, not after a
        // later paint.
        robot.send(bar, WM_COMMAND, c.id, 0);
        Panes p = panes();
        EXPECT_EQ(help_shows(c.text), "");
    }
    repaint();
    display::Pixmap before = client_pixels(bar);
    // IDM_FILE_OPEN has a help line when selected in the menu, yet sent to the bar as a command it
    // must draw nothing.
    for (WPARAM id : {WPARAM(0), WPARAM(309), WPARAM(312), WPARAM(IDM_FILE_OPEN)}) robot.send(bar, WM_COMMAND, id, 0);
    robot.idle();
    EXPECT_EQ(difference(before, client_pixels(bar), {0, 0, int16_t(before.width), int16_t(before.height)}), "");
}
