// The edit control as a user meets it: typing, selecting, the clipboard, limits.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "harness.h"
#include "robot/robot.h"

namespace {

using harness::child;

// Drives edit fields with simulated keys, mouse and messages, and checks their text, selection,
// clipboard, beeps and reports to the parent. A test makes its own Robot, starts a host window
// with its fields, finds a field by id and then acts on it. Direct Win32 calls are wrapped in
// robot.run, which hands the lambda's result back to the test. Mouse tests turn a character index
// into a screen point by measuring the text, so they don't rely on fixed glyph widths.
constexpr int FIRST = 101, SECOND = 102, NARROW = 103;

// Returns the host, so callers still look up FIRST or SECOND themselves. Both fields scroll
// sideways and so accept text wider than their 200 pixels; `extra` is added to the first one only.
HWND two_fields(robot::Robot& robot, DWORD extra = 0) {
    return harness::start(robot, [extra](HWND host) {
        child(host, "edit", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP | extra, 10, 10, 200, 24, FIRST);
        child(host, "edit", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 10, 50, 200, 24, SECOND);
    });
}

// The start comes back in the low word and the end in the high word, which is why results are
// compared with MAKELONG(start, end). Equal halves mean a bare caret.
LONG sel(robot::Robot& robot, HWND e) { return robot.send(e, EM_GETSEL, 0, 0); }

// Client x where the character at `index` of the field's text starts.
int x_of(robot::Robot& robot, HWND e, int index) {
    // Measures the text before `index`, counted from the start of the text, so the result holds
    // only while the field is not scrolled sideways.
    return robot.run([=] {
        char buf[256];
        int n = GetWindowText(e, buf, sizeof buf);
        HDC dc = GetDC(e);
        // The message gives 0 when no font was set; the system font then stands in, so the
        // measuring DC has a font to match.
        HFONT font = HFONT(WORD(SendMessage(e, WM_GETFONT, 0, 0)));
        HFONT old = SelectObject(dc, font ? font : HFONT(GetStockObject(SYSTEM_FONT)));
        // An index past the end is cut to the text length and gives the end of the text. The width
        // is in the low word of the result.
        int x = LOWORD(GetTextExtent(dc, buf, std::min(index, n)));
        // The old font goes back before the DC is released, so the field's font is not left
        // selected in it.
        SelectObject(dc, old);
        ReleaseDC(e, dc);
        return x + 1;
    });
}

// Gives screen coordinates, as the robot's mouse calls take them, at half the field's height. For
// index 3 of "alpha beta gamma" it measures "alp".
POINT at(robot::Robot& robot, HWND e, int index) {
    RECT rc = robot.client_rect(e);
    return robot.client_to_screen(e, x_of(robot, e, index), rc.bottom / 2);
}

TEST(Edit, typing_goes_in_at_the_caret_and_keys_move_and_select) {
    robot::Robot robot;
    HWND host = two_fields(robot);
    HWND e = robot.find_child(host, FIRST);
    robot.click(e);
    EXPECT_EQ(robot.focus(), e);
    robot.type("hello world");
    EXPECT_EQ(robot.text(e), "hello world");
    EXPECT_EQ(sel(robot, e), MAKELONG(11, 11));
    // Ctrl+Left goes to the start of "world", index 6 after the six characters of "hello ".
    robot.press(VK_LEFT, display::MOD_CONTROL);
    EXPECT_EQ(sel(robot, e), MAKELONG(6, 6));
    // The caret's place at 6 becomes the fixed end and the selection grows to 11, so the typing
    // that follows replaces "world".
    robot.press(VK_END, display::MOD_SHIFT);
    EXPECT_EQ(sel(robot, e), MAKELONG(6, 11));
    robot.type("there");
    EXPECT_EQ(robot.text(e), "hello there");
    robot.press(VK_HOME);
    // The word jump stops at the start of the next word, so the space is selected too: 0 to 6.
    // Delete then leaves "there" without a leading space.
    robot.press(VK_RIGHT, display::MOD_CONTROL | display::MOD_SHIFT);
    EXPECT_EQ(sel(robot, e), MAKELONG(0, 6));
    robot.press(VK_DELETE);
    EXPECT_EQ(robot.text(e), "there");
    robot.press(VK_END);
    // Backspace arrives here as a typed character; two of them take "re" off "there".
    robot.type("\b\b");
    EXPECT_EQ(robot.text(e), "the");
    robot.press(VK_HOME);
    robot.press(VK_DELETE);
    EXPECT_EQ(robot.text(e), "he");
    robot.press(VK_RIGHT);
    // The selection is made backwards, from 1 to 0, yet it is reported with the smaller end first.
    robot.press(VK_LEFT, display::MOD_SHIFT);
    EXPECT_EQ(sel(robot, e), MAKELONG(0, 1));
    // Tab and Enter mean nothing to the field itself.
    robot.press(VK_END);
    robot.type("\t\n!");
    EXPECT_EQ(robot.text(e), "he!");
    // The count covers the whole test, so none of the earlier keys may have beeped either.
    EXPECT_EQ(robot.beeps(), 0);
}

TEST(Edit, the_mouse_places_the_caret_drags_a_selection_and_double_click_takes_a_word) {
    robot::Robot robot;
    HWND host = two_fields(robot);
    HWND e = robot.find_child(host, FIRST);
    // The text is set without touching the field, so the focus checked below can only come from
    // the click.
    robot.run([=] {
        SetWindowText(e, "alpha beta gamma");
        return 0;
    });
    POINT p = at(robot, e, 3);
    robot.click(p.x, p.y);
    EXPECT_EQ(robot.focus(), e);
    EXPECT_EQ(sel(robot, e), MAKELONG(3, 3));
    // A drag from 2 to 8 selects "pha be": the character at the release point is not included.
    POINT a = at(robot, e, 2), b = at(robot, e, 8);
    robot.mouse_down(a.x, a.y);
    robot.mouse_move(b.x, b.y);
    robot.mouse_up(b.x, b.y);
    EXPECT_EQ(sel(robot, e), MAKELONG(2, 8));
    // Index 7 is the "e" of "beta", which covers 6 to 10. The selection leaves out the space after
    // the word, so typing "delta" keeps both neighbours apart.
    POINT w = at(robot, e, 7);
    robot.double_click(w.x + 1, w.y);
    EXPECT_EQ(sel(robot, e), MAKELONG(6, 10));
    robot.type("delta");
    EXPECT_EQ(robot.text(e), "alpha delta gamma");
}

TEST(Edit, cut_copy_and_paste_travel_between_two_fields_through_the_clipboard) {
    robot::Robot robot;
    HWND host = two_fields(robot);
    HWND e1 = robot.find_child(host, FIRST), e2 = robot.find_child(host, SECOND);
    robot.click(e1);
    robot.type("alpha beta");
    POINT w = at(robot, e1, 7);
    robot.double_click(w.x, w.y);
    EXPECT_EQ(sel(robot, e1), MAKELONG(6, 10));
    robot.press('C', display::MOD_CONTROL);
    EXPECT_EQ(robot.clipboard(), "beta");
    robot.click(e2);
    robot.press('V', display::MOD_CONTROL);
    EXPECT_EQ(robot.text(e2), "beta");
    // After a paste the caret stands behind the pasted text, so this is appended and the next
    // paste lands after it.
    robot.type(" and ");
    robot.press(VK_INSERT, display::MOD_SHIFT);
    EXPECT_EQ(robot.text(e2), "beta and beta");

    // Cut with Shift+Delete from the second, paste into the first with WM_PASTE.
    robot.press(VK_HOME);
    // The selection takes "beta" with its space, which is why the clipboard holds "beta " and the
    // field keeps "and beta".
    robot.press(VK_RIGHT, display::MOD_CONTROL | display::MOD_SHIFT);
    robot.press(VK_DELETE, display::MOD_SHIFT);
    EXPECT_EQ(robot.text(e2), "and beta");
    EXPECT_EQ(robot.clipboard(), "beta ");
    robot.click(e1);
    // The paste goes in at the caret, and the click before left that wherever the mouse hit, so
    // Home is needed for a known place.
    robot.press(VK_HOME);
    robot.send(e1, WM_PASTE, 0, 0);
    EXPECT_EQ(robot.text(e1), "beta alpha beta");

    // Messages too: WM_CUT, WM_COPY, and a paste stops at a line feed.
    robot.send(e1, EM_SETSEL, 0, MAKELONG(0, 4));
    robot.send(e1, WM_CUT, 0, 0);
    EXPECT_EQ(robot.text(e1), " alpha beta");
    EXPECT_EQ(robot.clipboard(), "beta");
    robot.set_clipboard("one\r\ntwo");
    // An end of 100 is past the text and is cut to its length, so the paste replaces everything in
    // the field.
    robot.send(e2, EM_SETSEL, 0, MAKELONG(0, 100));
    robot.send(e2, WM_PASTE, 0, 0);
    EXPECT_EQ(robot.text(e2), "one");
    EXPECT_EQ(robot.run([] { return int(IsClipboardFormatAvailable(CF_TEXT)); }), 1);
}

TEST(Edit, a_paste_takes_the_first_line_without_its_control_characters) {
    robot::Robot robot;
    HWND e = robot.find_child(two_fields(robot), FIRST);
    // `pasted` is the whole text expected in the field, since the loop empties it before each
    // paste.
    struct Case {
        const char* clipboard;
        const char* pasted;
    } cases[] = {
        {"Anna\tBerg\x01\x7F\x81", "AnnaBerg"},  // tab, SOH, DEL, an undefined byte
        {"\x1B[1mBold\nsecond line", "[1mBold"},
        {"Berg\rlast", "Berg"},
        {"\r\nnothing", ""},
        {"Z\xF3lc \x80" "5", "Z\xF3lc \x80" "5"},  // letters and the euro sign stay
    };
    for (const Case& c : cases) {
        // An end of -1 reaches the end of the text, so WM_CLEAR removes what the previous case
        // left behind.
        robot.send(e, EM_SETSEL, 0, MAKELONG(0, -1));
        robot.send(e, WM_CLEAR, 0, 0);
        robot.set_clipboard(c.clipboard);
        robot.send(e, WM_PASTE, 0, 0);
        EXPECT_EQ(robot.text(e), c.pasted) << c.clipboard;
    }
}

TEST(Edit, the_clipboard_calls_hand_out_global_blocks) {
    robot::Robot robot;
    HWND host = two_fields(robot);
    // Each early return names the step that went wrong, so a failing comparison below shows it.
    std::string got = robot.run([=] {
        // Six bytes hold "hello" and its terminator. The block is moveable, so it must be locked
        // to get a pointer.
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 6);
        lstrcpy(static_cast<char*>(GlobalLock(mem)), "hello");
        GlobalUnlock(mem);
        // Must fail, as nobody has opened the clipboard. The block then still belongs to the
        // program, which hands it over again further down.
        if (SetClipboardData(CF_TEXT, mem)) return std::string("set while closed");
        OpenClipboard(host);
        if (OpenClipboard(host)) return std::string("opened twice");
        EmptyClipboard();
        // Once this succeeds the clipboard owns the block, so the program must not free it.
        SetClipboardData(CF_TEXT, mem);
        CloseClipboard();
        OpenClipboard(host);
        HANDLE h = GetClipboardData(CF_TEXT);
        // The text is copied into a string while the block is locked; the handle stays the
        // clipboard's and is not freed.
        std::string s = h ? static_cast<const char*>(GlobalLock(h)) : "none";
        if (h) GlobalUnlock(h);
        CloseClipboard();
        return s;
    });
    EXPECT_EQ(got, "hello");
    EXPECT_EQ(robot.clipboard(), "hello");
}

TEST(Edit, without_autohscroll_the_field_stops_at_its_width_and_beeps) {
    robot::Robot robot;
    HWND host = harness::start(robot, [](HWND h) { child(h, "edit", "", WS_BORDER, 10, 10, 60, 24, NARROW); });
    HWND e = robot.find_child(host, NARROW);
    robot.click(e);
    robot.type(std::string(40, 'W'));
    std::string t = robot.text(e);
    // How many letters fit depends on the font, so only the bounds are checked: some went in, but
    // not all 40.
    EXPECT_LT(t.size(), 40u);
    EXPECT_GT(t.size(), 0u);
    EXPECT_GE(robot.beeps(), 1);
    int width = robot.run([=] {
        HDC dc = GetDC(e);
        // No font is selected into the DC, which is enough because this test gives the field no
        // font of its own.
        int x = LOWORD(GetTextExtent(dc, t.c_str(), int(t.size())));
        ReleaseDC(e, dc);
        return x;
    });
    EXPECT_LE(width, robot.client_rect(e).right);
    EXPECT_TRUE(harness::has_note(harness::notes_of(robot), NARROW, EN_MAXTEXT));
    // A paste that would not fit is refused whole.
    int beeps = robot.beeps();
    robot.press(VK_HOME);
    robot.set_clipboard("MMMMMMMM");
    robot.press('V', display::MOD_CONTROL);
    EXPECT_EQ(robot.text(e), t);
    EXPECT_GT(robot.beeps(), beeps);
}

TEST(Edit, autohscroll_keeps_the_caret_in_view_and_takes_more_than_fits) {
    robot::Robot robot;
    HWND host = harness::start(robot, [](HWND h) {
        child(h, "edit", "", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 60, 24, NARROW);
    });
    HWND e = robot.find_child(host, NARROW);
    robot.click(e);
    robot.type(std::string(40, 'W'));
    EXPECT_EQ(robot.text(e).size(), 40u);
    EXPECT_EQ(robot.beeps(), 0);
    // The caret position is in client coordinates. Had the field not scrolled, the caret would
    // stand behind all 40 letters, far outside a 60 pixel field.
    POINT caret = robot.run([] {
        POINT p;
        GetCaretPos(&p);
        return p;
    });
    EXPECT_GE(caret.x, 0);
    EXPECT_LE(caret.x, robot.client_rect(e).right);
}

TEST(Edit, setsel_start_38_end_0_then_clear_empties_the_field) {
    robot::Robot robot;
    HWND host = two_fields(robot);
    HWND e1 = robot.find_child(host, FIRST), e2 = robot.find_child(host, SECOND);
    robot.run([=] {
        SetWindowText(e1, "Jane Doe, 12 Long Street");
        // Fifty characters are more than 38 and the 24 in the first field are fewer, so the two
        // fields show the range both cut to the text and used in full.
        SetWindowText(e2, std::string(50, 'x').c_str());
        return 0;
    });
    // As a packed pair, 38 is start 38 and end 0. The ends are put in order and cut to the text: 0
    // to 24 here, 0 to 38 in the second field, where clearing leaves 50 - 38 = 12.
    robot.send(e1, EM_SETSEL, 0, 38);
    EXPECT_EQ(sel(robot, e1), MAKELONG(0, 24));
    robot.send(e1, WM_CLEAR, 0, 0);
    EXPECT_EQ(robot.text(e1), "");
    robot.send(e2, EM_SETSEL, 0, 38);
    EXPECT_EQ(sel(robot, e2), MAKELONG(0, 38));
    robot.send(e2, WM_CLEAR, 0, 0);
    EXPECT_EQ(robot.text(e2).size(), 12u);
    // Ends in either order, beyond the text clamped.
    robot.send(e2, EM_SETSEL, 0, MAKELONG(9, 3));
    EXPECT_EQ(sel(robot, e2), MAKELONG(3, 9));
    robot.send(e2, EM_SETSEL, 0, MAKELONG(0, 32767));
    EXPECT_EQ(sel(robot, e2), MAKELONG(0, 12));
}

TEST(Edit, get_window_text_with_38_gives_at_most_37_characters) {
    robot::Robot robot;
    HWND host = two_fields(robot);
    HWND e = robot.find_child(host, FIRST);
    std::string sixty(60, 'a');
    // Letters that run on from a to z make a shifted or lost character visible, which sixty equal
    // ones would not.
    for (int i = 0; i < 60; ++i) sixty[size_t(i)] = char('a' + i % 26);
    robot.run([=] {
        SetWindowText(e, sixty.c_str());
        return 0;
    });
    auto got = robot.run([=] {
        char buf[64];
        // The buffer is filled with marks so that a missing terminator is not hidden by zeros
        // already there.
        std::fill(std::begin(buf), std::end(buf), '#');
        // The size counts the terminator, so 38 leaves room for 37 characters. Only the copy is
        // cut: the field still reports 60 below.
        int n = GetWindowText(e, buf, 38);
        return std::make_pair(n, std::string(buf));
    });
    EXPECT_EQ(got.first, 37);
    EXPECT_EQ(got.second, sixty.substr(0, 37));
    EXPECT_EQ(robot.send(e, WM_GETTEXTLENGTH, 0, 0), 60);
}

TEST(Edit, notifications_reach_the_parent) {
    robot::Robot robot;
    HWND host = two_fields(robot);
    HWND e1 = robot.find_child(host, FIRST), e2 = robot.find_child(host, SECOND);
    robot.click(e1);
    robot.type("a");
    auto n = harness::notes_of(robot);
    EXPECT_TRUE(harness::has_note(n, FIRST, EN_SETFOCUS));
    EXPECT_TRUE(harness::has_note(n, FIRST, EN_UPDATE));
    EXPECT_TRUE(harness::has_note(n, FIRST, EN_CHANGE));
    // has_note only asks whether a note is present, so old ones must go before each new action is
    // judged.
    harness::clear_notes(robot);
    robot.click(e2);
    n = harness::notes_of(robot);
    EXPECT_TRUE(harness::has_note(n, FIRST, EN_KILLFOCUS));
    EXPECT_TRUE(harness::has_note(n, SECOND, EN_SETFOCUS));
    harness::clear_notes(robot);
    // A change made by the program is reported as well, not just one made by typing.
    robot.run([=] {
        SetWindowText(e1, "set");
        return 0;
    });
    EXPECT_TRUE(harness::has_note(harness::notes_of(robot), FIRST, EN_CHANGE));
    harness::clear_notes(robot);
    // The limit is in wParam. With "set" in the field there is room for one more character: "x"
    // goes in and "y" is refused.
    robot.send(e1, EM_LIMITTEXT, 4, 0);
    robot.click(e1);
    robot.press(VK_END);
    robot.type("xyz");
    EXPECT_EQ(robot.text(e1), "setx");
    EXPECT_TRUE(harness::has_note(harness::notes_of(robot), FIRST, EN_MAXTEXT));
    EXPECT_EQ(robot.send(e1, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST(Edit, styles_change_case_hide_passwords_and_refuse_edits_when_read_only) {
    robot::Robot robot;
    HWND host = harness::start(robot, [](HWND h) {
        child(h, "edit", "", WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE, 10, 10, 200, 24, 1);
        child(h, "edit", "", WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, 10, 40, 200, 24, 2);
        child(h, "edit", "fixed", WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 10, 70, 200, 24, 3);
        child(h, "edit", "", WS_BORDER | ES_AUTOHSCROLL | ES_LOWERCASE | ES_RIGHT, 10, 100, 200, 24, 4);
    });
    HWND up = robot.find_child(host, 1), pw = robot.find_child(host, 2), ro = robot.find_child(host, 3),
         low = robot.find_child(host, 4);
    robot.click(up);
    // The accented letter must change as well, so the conversion has to reach beyond ASCII.
    robot.type("Main St \xe9");
    EXPECT_EQ(robot.text(up), "MAIN ST \xc9");
    robot.click(low);
    robot.type("ABC");
    EXPECT_EQ(robot.text(low), "abc");
    // A marker: copying from the password field must leave it on the clipboard. It also gives the
    // later paste into the read-only field something to insert.
    robot.set_clipboard("before");
    robot.click(pw);
    robot.type("secret");
    EXPECT_EQ(robot.text(pw), "secret");
    robot.send(pw, EM_SETSEL, 0, MAKELONG(0, 6));
    robot.send(pw, WM_COPY, 0, 0);
    EXPECT_EQ(robot.clipboard(), "before");
    robot.click(ro);
    robot.type("xx\b");
    robot.send(ro, WM_PASTE, 0, 0);
    EXPECT_EQ(robot.text(ro), "fixed");
    robot.send(ro, EM_SETSEL, 0, MAKELONG(0, 5));
    // Read-only stops changes but not copying.
    robot.send(ro, WM_COPY, 0, 0);
    EXPECT_EQ(robot.clipboard(), "fixed");
}

TEST(Edit, the_focused_selection_is_highlighted_and_a_deleted_font_draws_as_the_system_font) {
    robot::Robot robot;
    HWND host = two_fields(robot);
    HWND e = robot.find_child(host, FIRST);
    robot.click(e);
    robot.type("highlighted text");
    robot.send(e, EM_SETSEL, 0, MAKELONG(0, 16));
    RECT rc = robot.client_rect(e);
    uint32_t highlight = robot.run([] { return GetSysColor(COLOR_HIGHLIGHT); });
    // GetSysColor keeps red in the low byte and robot.pixel keeps blue there, so the two are
    // swapped: 0x800000 becomes 0x000080.
    uint32_t want = ((highlight & 0xFF) << 16) | (highlight & 0xFF00) | ((highlight >> 16) & 0xFF);
    auto count_highlight = [&] {
        int count = 0;
        for (int x = 2; x < 60; ++x)
            for (int y = 2; y < rc.bottom - 2; ++y) {
                POINT p = robot.client_to_screen(e, x, y);
                if (robot.pixel(p.x, p.y) == want) ++count;
            }
        return count;
    };
    // The letters cover part of the highlight, so a lower bound is used and not an exact count.
    EXPECT_GT(count_highlight(), 20);
    robot.run([=] {
        LOGFONT lf{};
        lf.lfHeight = 20;
        lstrcpy(lf.lfFaceName, "Helv");
        HFONT f = CreateFontIndirect(&lf);
        SendMessage(e, WM_SETFONT, WPARAM(WORD(f)), MAKELONG(TRUE, 0));
        // The field still holds the handle of the font deleted here. The forced repaint and the
        // typing after it must both work without that font.
        DeleteObject(f);
        InvalidateRect(e, nullptr, TRUE);
        UpdateWindow(e);
        return 0;
    });
    // End drops the selection; without it the "!" would replace all 16 selected characters.
    robot.press(VK_END);
    robot.type("!");
    EXPECT_EQ(robot.text(e), "highlighted text!");
    // Unfocused, the selection is not shown.
    robot.send(e, EM_SETSEL, 0, MAKELONG(0, 17));
    robot.click(robot.find_child(host, SECOND));
    EXPECT_EQ(count_highlight(), 0);
}

}  // namespace
