// The bars in the running program: the count pane after every change of the table, the help
// line under the menu highlight, the progress texts at the moment the file is touched, the
// tool buttons that stay disabled while their command runs, and the whole window's look.
#include <bttncur.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bars/bars.h"
#include "gdi/gdi_internal.h"
#include "test_hooks/scheduled_failures.h"
#include "label_fixture.h"
#include "mainwnd/command_table.h"
#include "status_bar_pixels.h"
#include "res/resource.h"

using kernel::faults::Operation;

namespace {

// What the status bar showed, and how far the file work had got, when a progress notification
// had just been drawn; recorded from inside the notification, before the file operation goes on.
struct ProgressMoment {
    // STATUS_READING or STATUS_WRITING, the two commands ProgressSpy() records.
    WPARAM id = 0;
    // Running totals of calls, not counts for this operation; a test compares them with totals it
    // took beforehand.
    int reads = 0, writes = 0, creates = 0;
    bool openEnabled = true, saveEnabled = true;
    std::vector<COLORREF> pane;  // the help pane's pixels, row by row
};
// Filled by ProgressSpy() inside the program; the tests clear and copy it through robot.run().
std::vector<ProgressMoment> moments;
// The status bar's own window procedure, kept by spy_progress() so that the spy can pass every
// message on.
FARPROC statbarProc;

// The inside of the help pane in client coordinates: with a bar 640 wide and cxChar 8, x runs from
// 9 up to but not including 456. It reads the program's globals, so the tests call it within
// robot.run().
RECT help_pane(HWND bar) {
    RECT rc;
    GetClientRect(bar, &rc);
    return {int16_t(cxChar + 1), 4, int16_t(rc.right - 23 * cxChar), int16_t(rc.bottom - 1)};
}

LRESULT ProgressSpy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The real procedure goes first, so that the text is already drawn when the pixels are read
    // below. The sender gets its result unchanged.
    LRESULT result = CallWindowProc(statbarProc, hwnd, message, wParam, lParam);
    if (message == WM_COMMAND && (wParam == STATUS_READING || wParam == STATUS_WRITING)) {
        ProgressMoment m;
        m.id = wParam;
        m.reads = kernel::faults::calls(Operation::Read);
        m.writes = kernel::faults::calls(Operation::Write);
        m.creates = kernel::faults::calls(Operation::Create);
        m.openEnabled = IsWindowEnabled(ToolButtons[BTN_OPEN]);
        m.saveEnabled = IsWindowEnabled(ToolButtons[BTN_SAVE]);
        RECT pane = help_pane(hwnd);
        HDC dc = GetDC(hwnd);
        // Row by row from the top left, the same order as progress_pane(), so that the two vectors
        // can be compared directly.
        for (int y = pane.top; y < pane.bottom; ++y)
            for (int x = pane.left; x < pane.right; ++x) m.pane.push_back(GetPixel(dc, x, y) & 0xFFFFFF);
        ReleaseDC(hwnd, dc);
        moments.push_back(m);
    }
    return result;
}

}  // namespace

// Checks the bars by their pixels: each expected text is drawn afresh in the status font at the
// place the pane should have it, then compared with the screen inside the pane only. The panes are
// placed in character widths counted from the bar's right edge, so a change to the bar's layout
// has to be followed in the rectangles here.
class BarsInProgram : public LabelFixture {
protected:
    HWND bar() { return statbar(); }

    // The status bar's pixels on the screen.
    display::Pixmap bar_pixels() { return client_pixels(robot, bar()); }
    // The bar's size with `text` drawn in the status font into `rect`, on light grey.
    display::Pixmap drawn_text(const std::string& text, RECT rect, UINT format) {
        return status_text_as_drawn(robot, bar(), text, rect, format);
    }
    // Right and bottom are exclusive, as in a RECT. An empty area counts as the same.
    static bool same(const display::Pixmap& a, const display::Pixmap& b, RECT area) {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (a.at(x, y) != b.at(x, y)) return false;
        return true;
    }
    // cxChar belongs to the running program, so it is fetched through robot.run().
    int cx() { return robot.run([] { return int(cxChar); }); }
    // Ten characters wide, ending one character from the right edge: 552 to 632 in a bar 640 wide
    // with cxChar 8.
    RECT count_pane() {
        RECT rc = robot.client_rect(bar());
        return {int16_t(rc.right - 11 * cx()), 3, int16_t(rc.right - cx()), int16_t(rc.bottom - 1)};
    }
    bool count_shows(const std::string& text) {
        RECT pane = count_pane();
        // The text is centred in the whole pane, but the comparison starts one pixel in from its
        // left and top: the expected picture holds only text on grey, with no pane edges.
        RECT inside = {int16_t(pane.left + 1), 4, pane.right, pane.bottom};
        return same(bar_pixels(), drawn_text(text, pane, DT_CENTER | STATUS_TEXT_FORMAT), inside);
    }
    // An empty text asks whether the pane is clear.
    bool help_shows(const std::string& text) {
        RECT rc = robot.client_rect(bar());
        // Where the text goes, and the wider area that is compared: with a bar 640 wide and cxChar
        // 8, text may run from 12 to 439 while 9 to 456 is checked. Leftovers of an earlier,
        // longer line therefore fail the test too.
        RECT at = {int16_t(cx() + 4), 3, int16_t(rc.right - 25 * cx() - 1), int16_t(rc.bottom - 1)};
        RECT inside = {int16_t(cx() + 1), 4, int16_t(rc.right - 23 * cx()), at.bottom};
        return same(bar_pixels(), drawn_text(text, at, STATUS_TEXT_FORMAT), inside);
    }
    void spy_progress() {
        HWND b = bar();
        robot.run([b] {
            // Moments of an earlier use are dropped first, so that a test can count on finding
            // only its own.
            moments.clear();
            statbarProc = FARPROC(SetWindowLong(b, GWL_WNDPROC, LONG(FARPROC(ProgressSpy))));
            return 0;
        });
    }
    // The pane's pixels as `text` set where the help line is would make them on a clear pane.
    std::vector<COLORREF> progress_pane(const std::string& text) {
        HWND b = bar();
        RECT rc = robot.client_rect(b);
        display::Pixmap drawn =
            drawn_text(text, {int16_t(cx() + 4), 3, int16_t(rc.right - 25 * cx() - 1), int16_t(rc.bottom - 1)}, STATUS_TEXT_FORMAT);
        RECT pane = robot.run([b] { return help_pane(b); });
        std::vector<COLORREF> out;
        // The drawn pixels are turned into COLORREFs because ProgressSpy() reads with GetPixel(),
        // which returns that form.
        for (int y = pane.top; y < pane.bottom; ++y)
            for (int x = pane.left; x < pane.right; ++x)
                out.push_back(display::colorref_from_pixel(drawn.at(x, y)));
        return out;
    }
};

TEST_F(BarsInProgram, count_pane_is_repainted_after_store_open_erase_and_new) {
    // An empty table leaves the pane blank rather than showing a count of 0.
    EXPECT_TRUE(count_shows(""));
    type_label({"Ann Archer", "1 Elm Row"});
    EXPECT_TRUE(count_shows("1 records"));
    // Shows that the comparison can tell text from a clear pane; otherwise the checks for "" would
    // prove nothing.
    EXPECT_FALSE(count_shows(""));
    type_label({"Ben Baker", "2 Oak Lane"});
    EXPECT_TRUE(count_shows("2 records"));

    write_file("three.lbl", numbered(25));
    open_file("three.lbl");
    // The file replaces the two labels typed before, so the count is 25 and not 27.
    ASSERT_EQ(records(), 25);
    EXPECT_TRUE(count_shows("25 records"));

    double_click_exact("Label 003");
    choose_menu("Edit", "Erase Label...");
    // Erasing asks first, and the record goes only after OK.
    ASSERT_TRUE(box_up());
    ASSERT_TRUE(robot.press_message_box_button("OK"));
    robot.idle();
    ASSERT_EQ(records(), 24);
    EXPECT_TRUE(count_shows("24 records"));

    click_tool(BTN_NEW);
    robot.idle();
    ASSERT_EQ(records(), 0);
    // Back to a blank pane, so the old count must really be painted over.
    EXPECT_TRUE(count_shows(""));
}

TEST_F(BarsInProgram, lock_keys_show_and_clear_caps_and_num) {
    RECT rc = robot.client_rect(bar());
    int c = cx();
    // The panes lie one character apart: with a bar 640 wide and cxChar 8, CAPS takes 464 to 504,
    // NUM 512 to 544, and the count pane starts at 552.
    RECT caps = {int16_t(rc.right - 22 * c), 3, int16_t(rc.right - 17 * c), int16_t(rc.bottom - 1)};
    RECT num = {int16_t(rc.right - 16 * c), 3, int16_t(rc.right - 12 * c), int16_t(rc.bottom - 1)};
    auto shows = [&](RECT pane, const std::string& text) {
        return same(bar_pixels(), drawn_text(text, pane, DT_CENTER | STATUS_TEXT_FORMAT),
                    {int16_t(pane.left + 1), 4, pane.right, pane.bottom});
    };
    EXPECT_TRUE(shows(caps, ""));
    robot.press(VK_CAPITAL);
    robot.idle();
    EXPECT_TRUE(shows(caps, "CAPS"));
    EXPECT_TRUE(shows(num, ""));
    robot.press(VK_NUMLOCK);
    robot.idle();
    EXPECT_TRUE(shows(num, "NUM"));
    // A second press turns Caps Lock off. Only its own pane may change, so NUM is checked again
    // below.
    robot.press(VK_CAPITAL);
    robot.idle();
    EXPECT_TRUE(shows(caps, ""));
    EXPECT_TRUE(shows(num, "NUM"));
}

TEST_F(BarsInProgram, the_menu_highlight_shows_its_help_line_and_closing_clears_it) {
    // Each command's help line is its record's in the command table; one without has none.
    auto help = [](UINT id) -> std::string {
        // A command without a record, or a record without help text, gives "", and then the pane
        // has to be clear.
        const Command* command = FindCommand(id);
        return command && command->statusHelp ? command->statusHelp : "";
    };
    // Collects the ids the walk really highlighted, for the check after the loop.
    std::vector<UINT> seen;
    for (int popup = 0; popup < MENU_POPUPS; ++popup) {
        const MenuBarPopup& p = MenuBar[popup];
        SCOPED_TRACE(p.title);
        ASSERT_TRUE(robot.open_menu(main_window(), p.title));
        robot.idle();
        // With only the popup open, the line is the popup's own help, not that of an item.
        EXPECT_TRUE(help_shows(p.help));
        // The count includes any separators, which the Down key passes over, so the highlight may
        // wrap round and visit an item twice. That does no harm, as the expected line is looked up
        // by the highlighted id.
        int items = robot.run([popup] { return GetMenuItemCount(GetSubMenu(GetMenu(hwndMain), popup)); });
        for (int i = 0; i < items; ++i) {
            robot.press(VK_DOWN);
            robot.idle();
            robot::Robot::MenuHighlight h = robot.menu_highlight();
            ASSERT_TRUE(h.popup_open);
            SCOPED_TRACE(h.text);
            seen.push_back(h.id);
            EXPECT_TRUE(help_shows(help(h.id)));
        }
        // One Escape closes the popup, the second leaves the menu bar.
        robot.press(VK_ESCAPE);
        robot.press(VK_ESCAPE);
        robot.idle();
        EXPECT_FALSE(robot.menu_open());
        EXPECT_TRUE(help_shows("")) << "closing the menu clears the line";
    }
    // Without this the walk could stay on a few items and still pass, since each step is compared
    // only with whatever is highlighted.
    for (UINT id : {IDM_EDIT_ERASE, IDM_HELP_FORM, IDM_HELP_SELECTING, IDM_HELP_EDITING})
        EXPECT_NE(std::find(seen.begin(), seen.end(), id), seen.end()) << id << " was highlighted";

    // A line is shown first, to prove the pane was in use before the system menu is opened.
    ASSERT_TRUE(robot.open_menu(main_window(), "Help"));
    robot.idle();
    ASSERT_TRUE(help_shows("Display help information"));
    robot.press(VK_ESCAPE);
    robot.press(VK_ESCAPE);
    ASSERT_TRUE(robot.open_system_menu(main_window()));
    robot.idle();
    EXPECT_TRUE(help_shows("")) << "the system menu has no help line";
    // Moves onto an item of the system menu, which must not bring up a help line either.
    robot.press(VK_DOWN);
    robot.idle();
    EXPECT_TRUE(help_shows(""));
    robot.press(VK_ESCAPE);
    robot.press(VK_ESCAPE);
}

TEST_F(BarsInProgram, open_and_save_show_their_progress_text_before_the_file_is_touched) {
    write_file("five.lbl", numbered(5));
    spy_progress();
    // Taken after the spy is in place and just before the open, so that any difference comes from
    // the open itself.
    int readsBefore = robot.run([] { return kernel::faults::calls(Operation::Read); });
    open_file("five.lbl");
    ASSERT_EQ(records(), 5);
    // Taken anew between open and save, so that nothing the open did counts against the save.
    int createsBefore = robot.run([] { return kernel::faults::calls(Operation::Create); });
    int writesBefore = robot.run([] { return kernel::faults::calls(Operation::Write); });
    click_tool(BTN_SAVE);  // an open file is saved without a question
    robot.idle();
    // Shows that the save did write; the checks that nothing was written yet would also hold for a
    // save that did nothing.
    ASSERT_GT(robot.run([] { return kernel::faults::calls(Operation::Write); }), writesBefore);
    ASSERT_EQ(file_bytes("five.lbl"), numbered(5));
    std::vector<ProgressMoment> seen = robot.run([] { return moments; });

    // Exactly one notice for the open and one for the save, in that order; the checks below index
    // on it.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, STATUS_READING);
    EXPECT_EQ(seen[0].reads, readsBefore) << "nothing read yet";
    EXPECT_FALSE(seen[0].openEnabled) << "the Open button is disabled while it reads";
    EXPECT_EQ(seen[0].pane, progress_pane("Reading file..."));
    // The reading did happen, but after the notice was drawn.
    EXPECT_GT(robot.run([] { return kernel::faults::calls(Operation::Read); }), readsBefore);

    EXPECT_EQ(seen[1].id, STATUS_WRITING);
    EXPECT_EQ(seen[1].creates, createsBefore) << "nothing created yet";
    EXPECT_EQ(seen[1].writes, writesBefore) << "nothing written yet";
    EXPECT_FALSE(seen[1].saveEnabled) << "the Save button is disabled while it writes";
    EXPECT_EQ(seen[1].pane, progress_pane("Writing file..."));
    // The two texts must look different, or the pane checks above could not tell one notice from
    // the other.
    EXPECT_NE(seen[1].pane, progress_pane("Reading file..."));
    // Both buttons are usable again once their commands have ended.
    EXPECT_TRUE(robot.enabled(tool_button(BTN_OPEN)));
    EXPECT_TRUE(robot.enabled(tool_button(BTN_SAVE)));
}

TEST_F(BarsInProgram, a_button_is_disabled_while_its_command_runs_and_enabled_on_every_path) {
    // Print refused: nothing selected.
    click_tool(BTN_PRINT);
    // The message box holds the command in mid-run, which is what lets the test see the button
    // disabled.
    ASSERT_TRUE(box_up());
    EXPECT_FALSE(robot.enabled(tool_button(BTN_PRINT)));
    // Only the button of the running command is disabled, not the whole tool bar.
    EXPECT_TRUE(robot.enabled(tool_button(BTN_OPEN)));
    ASSERT_TRUE(robot.press_message_box_button("OK"));
    robot.idle();
    EXPECT_TRUE(robot.enabled(tool_button(BTN_PRINT)));

    // Open and Save cancelled.
    struct Case {
        ToolButton button;
        const char* caption;
    };
    // This has to come before a file is opened: the table has no file name yet, so Save asks for
    // one. With an open file it would write at once and there would be no dialog to cancel.
    for (Case c : {Case{BTN_OPEN, "Open"}, Case{BTN_SAVE, "Save As"}}) {
        SCOPED_TRACE(c.caption);
        click_tool(c.button);
        HWND dialog = wait_window(c.caption);
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(robot.enabled(tool_button(c.button)));
        press_button(dialog, "Cancel");
        robot.idle();
        EXPECT_TRUE(robot.enabled(tool_button(c.button)));
    }

    // Label-form refused: the table is full.
    write_file("full.lbl", numbered(MAX_RECORDS));
    open_file("full.lbl");
    // The table must be exactly full, so that the next label is the first one refused.
    ASSERT_EQ(records(), MAX_RECORDS);
    // Something is typed into the form so that it is not empty when the button is clicked.
    robot.click(field(0));
    robot.type("One too many");
    click_tool(BTN_LABEL);
    ASSERT_TRUE(box_up());
    EXPECT_FALSE(robot.enabled(tool_button(BTN_LABEL)));
    ASSERT_TRUE(robot.press_message_box_button("OK"));
    robot.idle();
    EXPECT_TRUE(robot.enabled(tool_button(BTN_LABEL)));
}

TEST_F(BarsInProgram, the_help_button_shows_the_creating_help) {
    click_tool(BTN_HELP);
    robot::Robot::MessageBoxView box = robot.message_box();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.caption, "HELP - Creating a Label");
    robot.press_message_box_button("OK");
}

// The whole window: every face on its button and the panes below; written as a PNG where
// QUORVANE_BARS_PNG names a file.
TEST_F(BarsInProgram, window_shows_every_button_face_and_the_panes) {
    // Fills the table and turns Caps Lock on, so that the panes have something to show in the
    // picture as well.
    type_label({"Ann Archer", "1 Elm Row", "Springfield"});
    type_label({"Ben Baker", "2 Oak Lane"});
    robot.press(VK_CAPITAL);
    robot.idle();
    EXPECT_TRUE(count_shows("2 records"));
    HWND focused = robot.focus();
    for (ToolButton b : {BTN_NEW, BTN_OPEN, BTN_SAVE, BTN_PRINT, BTN_EXIT, BTN_CUT, BTN_COPY, BTN_PASTE, BTN_TRASH,
                         BTN_LABEL, BTN_HELP}) {
        HWND button = tool_button(b);
        // The expected face is drawn in its plain, raised state, so the button compared must not
        // have the focus.
        ASSERT_NE(button, focused);
        RECT r = robot.window_rect(button);
        // Taken anew for each button, in screen coordinates like the button's rectangle.
        display::Pixmap shot = robot.screenshot();
        WORD id = robot.run([button] { return WORD(GetDlgCtrlID(button)); });
        display::Pixmap face = robot.run([id] {
            HDC screen = GetDC(hwndMain);
            HDC dc = CreateCompatibleDC(screen);
            // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one
            // compatible with that would lose the colours.
            HBITMAP bitmap = CreateCompatibleBitmap(screen, 24, 22);
            ReleaseDC(hwndMain, screen);
            HBITMAP old = SelectObject(dc, bitmap);
            // These three buttons take their faces from the program's own bitmaps; the others are
            // drawn by UITOOLBUTTONDRAW() from the control id.
            const char* word = id == IDC_TB_EXIT ? "exit1" : id == IDC_TB_LABEL ? "label1" : id == IDC_TB_TRASH ? "trash1" : nullptr;
            if (word) {
                HBITMAP b = LoadBitmap(hInst, word);
                gdi::draw_pixels(dc, 0, 0, *gdi::bitmap_pixels(b), nullptr);
                DeleteObject(b);
            } else {
                UITOOLBUTTONDRAW(dc, 0, 0, 24, 22, 0, 0, 0, id, COMMANDBUTTON_UP);
            }
            // The bitmap has to be out of the DC before it can be deleted.
            SelectObject(dc, old);
            // A copy of the pixels, which must be made before DeleteObject() ends the bitmap.
            display::Pixmap out = *gdi::bitmap_pixels(bitmap);
            DeleteObject(bitmap);
            DeleteDC(dc);
            return out;
        });
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 24; ++x)
                ASSERT_EQ(shot.at(r.left + x, r.top + y), face.at(x, y)) << "button " << b << " at " << x << "," << y;
    }
    // Without the variable no picture is written and the test rests on the comparisons alone.
    if (const char* path = std::getenv("QUORVANE_BARS_PNG")) { EXPECT_TRUE(robot.save_png(path)); }
}
