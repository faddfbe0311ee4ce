// The list box: sorting, selection by mouse and keyboard, notifications, scrolling.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "harness.h"
#include "robot/robot.h"

namespace {

using harness::child;

// Fills list boxes through messages, works them with mouse, keys, wheel and scroll bar, and checks
// order, selection, top index and drawn pixels. Tests start the host with its two lists, find one
// by id and add items. Clicks on items go through item_point, which asks the list for the item's
// rectangle and turns it into screen coordinates. Expected positions lean on the sorting, so the
// order in which items are added often differs from their index.
constexpr int LIST = 301, PLAIN = 302;

// LBS_STANDARD brings sorting along with the border, scroll bar and notifications. PLAIN has the
// same styles without the sorting, so it keeps the order of arrival.
HWND lists(robot::Robot& robot) {
    return harness::start(robot, [](HWND h) {
        child(h, "listbox", "", LBS_STANDARD, 10, 10, 200, 150, LIST);
        child(h, "listbox", "", WS_BORDER | LBS_NOTIFY | WS_VSCROLL, 220, 10, 150, 150, PLAIN);
    });
}

int add(robot::Robot& robot, HWND lb, const std::string& s) {
    // The string is captured by value, so its pointer stays good during the call. The result is
    // the index where the item landed, which in a sorted list need not be the last.
    return robot.run([=] { return int(SendMessage(lb, LB_ADDSTRING, 0, PTR_LPARAM(s.c_str()))); });
}

std::string item(robot::Robot& robot, HWND lb, int i) {
    return robot.run([=] {
        // The known content shows whether a failed call wrote to the buffer: a clean failure reads
        // "ERR:untouched".
        char buf[256] = "untouched";
        LRESULT r = SendMessage(lb, LB_GETTEXT, WPARAM(i), PTR_LPARAM(buf));
        return r == LB_ERR ? std::string("ERR:") + buf : std::string(buf);
    });
}

std::vector<std::string> items(robot::Robot& robot, HWND lb) {
    std::vector<std::string> out;
    int n = robot.send(lb, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) out.push_back(item(robot, lb, i));
    return out;
}

void fill(robot::Robot& robot, HWND lb, int count) {
    robot.run([=] {
        char buf[32];
        for (int i = 0; i < count; ++i) {
            // Padding to five digits makes text order equal number order, so in a sorted list item
            // i is "item" with i. Unpadded, "item 10" would come before "item 2".
            wsprintf(buf, "item %05d", i);
            SendMessage(lb, LB_ADDSTRING, 0, PTR_LPARAM(buf));
        }
        return 0;
    });
}

// Screen point of the middle of item `i` (which must be visible).
POINT item_point(robot::Robot& robot, HWND lb, int i) {
    // The rectangle is in client coordinates and follows the scrolling, so an item out of view
    // would give a point outside the list.
    RECT r = robot.run([=] {
        RECT rc{};
        SendMessage(lb, LB_GETITEMRECT, WPARAM(i), PTR_LPARAM(&rc));
        return rc;
    });
    return robot.client_to_screen(lb, 20, (r.top + r.bottom) / 2);
}

TEST(ListBox, sorts_without_regard_to_case_and_keeps_ties_in_insertion_order) {
    robot::Robot robot;
    HWND host = lists(robot);
    HWND lb = robot.find_child(host, LIST);
    EXPECT_EQ(add(robot, lb, "banana"), 0);
    EXPECT_EQ(add(robot, lb, "apple"), 0);
    // An equal string goes in behind those already there, so "Apple" lands at 1 after "apple", and
    // "APPLE" later at 2.
    EXPECT_EQ(add(robot, lb, "Apple"), 1);
    EXPECT_EQ(add(robot, lb, "cherry"), 3);
    EXPECT_EQ(add(robot, lb, "APPLE"), 2);
    EXPECT_EQ(add(robot, lb, "Banana"), 4);
    EXPECT_EQ(items(robot, lb), (std::vector<std::string>{"apple", "Apple", "APPLE", "banana", "Banana", "cherry"}));
    // Unsorted: in order of arrival; LB_INSERTSTRING at a place.
    HWND plain = robot.find_child(host, PLAIN);
    add(robot, plain, "b");
    add(robot, plain, "a");
    robot.run([=] { return SendMessage(plain, LB_INSERTSTRING, 1, PTR_LPARAM("middle")); });
    EXPECT_EQ(items(robot, plain), (std::vector<std::string>{"b", "middle", "a"}));
    // The result is the number of items left, not the index removed.
    EXPECT_EQ(robot.send(plain, LB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(items(robot, plain), (std::vector<std::string>{"middle", "a"}));
}

TEST(ListBox, sorts_accented_letters_beside_their_base_letter) {
    robot::Robot robot;
    HWND lb = robot.find_child(lists(robot), LIST);
    // By byte value 0xE9 and 0xC9 would come after "Zoe". Sorted as forms of E they stand between
    // "Eddy" and "Fred", and the two that differ only in case keep their order of arrival.
    for (const char* name : {"Zoe", "\xE9mile", "Fred", "Eddy", "\xC9mile"}) add(robot, lb, name);
    EXPECT_EQ(items(robot, lb), (std::vector<std::string>{"Eddy", "\xE9mile", "\xC9mile", "Fred", "Zoe"}));
}

TEST(ListBox, get_text_of_a_bad_index_is_an_error_and_leaves_the_buffer) {
    robot::Robot robot;
    HWND host = lists(robot);
    HWND lb = robot.find_child(host, LIST);
    add(robot, lb, "one");
    EXPECT_EQ(item(robot, lb, 0), "one");
    // With one item, index 1 is the first one past the end.
    EXPECT_EQ(item(robot, lb, 1), "ERR:untouched");
    EXPECT_EQ(item(robot, lb, -1), "ERR:untouched");
    EXPECT_EQ(robot.send(lb, LB_GETTEXTLEN, 0, 0), 3);
    EXPECT_EQ(robot.send(lb, LB_GETTEXTLEN, 5, 0), LB_ERR);
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST(ListBox, a_double_click_selects_then_reports_the_double_click) {
    robot::Robot robot;
    HWND host = lists(robot);
    HWND lb = robot.find_child(host, LIST);
    for (const char* s : {"Adams", "Baker", "Clark", "Davis"}) add(robot, lb, s);
    // The spy is used here because the order and number of the messages matter, which has_note
    // does not tell.
    robot.spy(host);
    POINT p = item_point(robot, lb, 2);
    robot.double_click(p.x, p.y);
    std::vector<int> codes;
    for (const auto& m : robot.spied(host))
        if (m.message == WM_COMMAND && m.wParam == LIST) codes.push_back(int16_t(HIWORD(m.lParam)));
    // A single LBN_SELCHANGE is expected: the second click reports the double click and not
    // another selection.
    std::vector<int> wanted{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK};
    EXPECT_EQ(codes, wanted);
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), 2);
    // The low word of lParam names the sending control, so each report must carry the list's own
    // handle.
    for (const auto& m : robot.spied(host))
        if (m.message == WM_COMMAND) { EXPECT_EQ(WORD(LOWORD(m.lParam)), WORD(lb)); }
}

TEST(ListBox, keys_move_the_selection_and_letters_jump_among_items) {
    robot::Robot robot;
    HWND host = lists(robot);
    HWND lb = robot.find_child(host, LIST);
    // "Bell" is added last but sorts to index 2, so the letter keys below follow the sorted order.
    for (const char* s : {"Adams", "Baker", "Brown", "Clark", "Bell"}) add(robot, lb, s);
    // Adams, Baker, Bell, Brown, Clark
    robot.click(item_point(robot, lb, 0).x, item_point(robot, lb, 0).y);
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), 0);
    // The click has already reported a selection change; clearing it makes sure the one checked
    // below comes from the Down key.
    harness::clear_notes(robot);
    robot.press(VK_DOWN);
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(harness::has_note(harness::notes_of(robot), LIST, LBN_SELCHANGE));
    robot.press(VK_END);
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), 4);
    robot.press(VK_HOME);
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), 0);
    // The search starts behind the selected item and ignores case. From "Adams" each b moves on
    // through 1, 2 and 3, and the fourth wraps round to 1.
    robot.type("b");
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), 1);
    robot.type("b");
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), 2);
    robot.type("B");
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), 3);
    robot.type("b");
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), 1);
    robot.type("c");
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), 4);
    robot.press(VK_UP);
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(robot.send(lb, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST(ListBox, find_and_select_strings_by_prefix) {
    robot::Robot robot;
    HWND host = lists(robot);
    HWND lb = robot.find_child(host, LIST);
    for (const char* s : {"Adams", "Baker", "Brown", "Clark"}) add(robot, lb, s);
    // `after` is the item before the first one tried, so -1 starts at the top and 1 starts at
    // index 2.
    auto find = [&](int after, const char* s) {
        return robot.run([=] { return int(SendMessage(lb, LB_FINDSTRING, WPARAM(after), PTR_LPARAM(s))); });
    };
    EXPECT_EQ(find(-1, "b"), 1);
    EXPECT_EQ(find(1, "B"), 2);
    EXPECT_EQ(find(2, "b"), 1);  // wraps
    EXPECT_EQ(find(-1, "z"), LB_ERR);
    EXPECT_EQ(find(-1, "cla"), 3);
    // Selects what it finds as well as returning it; "br" passes over "Baker" and stops at 2.
    int got = robot.run([=] { return int(SendMessage(lb, LB_SELECTSTRING, WPARAM(-1), PTR_LPARAM("br"))); });
    EXPECT_EQ(got, 2);
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), 2);
    // An index of -1 removes the selection. LB_ERR is the result even though the call did its
    // work, as the next check shows.
    EXPECT_EQ(robot.send(lb, LB_SETCURSEL, WPARAM(-1), 0), LB_ERR);
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST(ListBox, the_wheel_reaches_the_last_of_500_items) {
    robot::Robot robot;
    HWND host = lists(robot);
    HWND lb = robot.find_child(host, LIST);
    fill(robot, lb, 500);
    POINT p = robot.client_to_screen(lb, 50, 50);
    // A notch moves three lines, so 200 of them ask for 600, more than the 500 items, and the list
    // must stop at its end.
    for (int i = 0; i < 200; ++i) robot.wheel(p.x, p.y, -WHEEL_DELTA);
    int top = robot.send(lb, LB_GETTOPINDEX, 0, 0);
    EXPECT_GT(top, 400);
    RECT r = robot.run([=] {
        RECT rc{};
        SendMessage(lb, LB_GETITEMRECT, 499, PTR_LPARAM(&rc));
        return rc;
    });
    EXPECT_LE(r.bottom, robot.client_rect(lb).bottom);
    EXPECT_GE(r.top, 0);
    robot.wheel(p.x, p.y, WHEEL_DELTA);
    EXPECT_EQ(robot.send(lb, LB_GETTOPINDEX, 0, 0), top - 3);
    // One notch up and one down must meet at the same top, which shows that the extra notches were
    // not stored up.
    robot.wheel(p.x, p.y, -WHEEL_DELTA);
    EXPECT_EQ(robot.send(lb, LB_GETTOPINDEX, 0, 0), top);
    // Clicking the last item checks that a mouse hit is worked out from the scrolled position.
    POINT last = item_point(robot, lb, 499);
    robot.click(last.x, last.y);
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), 499);
}

TEST(ListBox, the_end_key_reaches_the_last_of_500_items) {
    robot::Robot robot;
    HWND host = lists(robot);
    HWND lb = robot.find_child(host, LIST);
    fill(robot, lb, 500);
    robot.click(item_point(robot, lb, 0).x, item_point(robot, lb, 0).y);
    robot.press(VK_END);
    EXPECT_EQ(robot.send(lb, LB_GETCURSEL, 0, 0), 499);
    EXPECT_EQ(item(robot, lb, robot.send(lb, LB_GETCURSEL, 0, 0)), "item 00499");
    int top = robot.send(lb, LB_GETTOPINDEX, 0, 0);
    EXPECT_GT(top, 400);
    robot.press(VK_HOME);
    EXPECT_EQ(robot.send(lb, LB_GETTOPINDEX, 0, 0), 0);
    // Home left the selection at 0, so anything above 3 shows a page step and not a line step. The
    // exact size depends on the row height.
    robot.press(VK_NEXT);
    EXPECT_GT(robot.send(lb, LB_GETCURSEL, 0, 0), 3);
}

TEST(ListBox, the_scroll_bar_arrows_track_and_thumb_reach_the_last_of_500_items) {
    robot::Robot robot;
    HWND host = lists(robot);
    HWND lb = robot.find_child(host, LIST);
    fill(robot, lb, 500);
    // The window rectangle is needed, as the client area leaves out the scroll bar.
    RECT wr = robot.window_rect(lb);  // screen
    int bar = robot.run([] { return GetSystemMetrics(SM_CXVSCROLL); });
    // The middle of the bar: one pixel for the border, then half the bar's width in from the right
    // edge.
    int x = wr.right - 1 - bar / 2;
    // The down arrow steps a line.
    robot.click(x, wr.bottom - 1 - bar / 2);
    EXPECT_EQ(robot.send(lb, LB_GETTOPINDEX, 0, 0), 1);
    robot.click(x, wr.top + 1 + bar / 2);
    EXPECT_EQ(robot.send(lb, LB_GETTOPINDEX, 0, 0), 0);
    // The track below the thumb pages down.
    robot.click(x, (wr.top + wr.bottom) / 2);
    int paged = robot.send(lb, LB_GETTOPINDEX, 0, 0);
    EXPECT_GT(paged, 3);
    // The thumb dragged to the bottom shows the last item.
    robot.send(lb, LB_SETTOPINDEX, 0, 0);
    robot.idle();
    // Skips the border and the up arrow, then goes half a bar further to land on the thumb. This
    // holds only with the list at its top, hence the reset before.
    int thumbY = wr.top + 1 + bar + bar / 2;
    robot.mouse_down(x, thumbY);
    robot.mouse_move(x, (wr.top + wr.bottom) / 2);
    // Read while the button is still down, so the list must scroll during the drag and not just at
    // its end.
    int middle = robot.send(lb, LB_GETTOPINDEX, 0, 0);
    EXPECT_GT(middle, 100);
    EXPECT_LT(middle, 400);
    // The pointer goes 50 pixels below the window, and the thumb must stop at the end of its
    // track.
    robot.mouse_move(x, wr.bottom + 50);
    robot.mouse_up(x, wr.bottom + 50);
    int top = robot.send(lb, LB_GETTOPINDEX, 0, 0);
    EXPECT_EQ(top, robot.run([=] {
        RECT rc;
        GetClientRect(lb, &rc);
        RECT ir{};
        SendMessage(lb, LB_GETITEMRECT, 0, PTR_LPARAM(&ir));
        // Whole rows only: a client height of 148 with rows of 16 would show 9, so the top would
        // be 491. Item 0 is out of view by now, but only its height is used.
        return 500 - (rc.bottom / (ir.bottom - ir.top));
    }));
    // Many clicks on the down arrow get there too, and no further.
    robot.send(lb, LB_SETTOPINDEX, WPARAM(top - 5), 0);
    for (int i = 0; i < 10; ++i) robot.click(x, wr.bottom - 1 - bar / 2);
    EXPECT_EQ(robot.send(lb, LB_GETTOPINDEX, 0, 0), top);
}

TEST(ListBox, setcursel_scrolls_the_item_into_view_and_set_font_changes_the_item_height) {
    robot::Robot robot;
    HWND host = lists(robot);
    HWND lb = robot.find_child(host, LIST);
    fill(robot, lb, 100);
    EXPECT_EQ(robot.send(lb, LB_SETCURSEL, 60, 0), 60);
    int top = robot.send(lb, LB_GETTOPINDEX, 0, 0);
    EXPECT_LE(top, 60);
    EXPECT_GT(top, 40);
    auto height = [&] {
        return robot.run([=] {
            RECT ir{};
            SendMessage(lb, LB_GETITEMRECT, WPARAM(SendMessage(lb, LB_GETTOPINDEX, 0, 0)), PTR_LPARAM(&ir));
            return ir.bottom - ir.top;
        });
    };
    int before = height();
    // Sets the font and works out the row height it should give, measured with that same font. The
    // font is not deleted, since the list goes on using it.
    int expected = robot.run([=] {
        LOGFONT lf{};
        lf.lfHeight = 30;
        lstrcpy(lf.lfFaceName, "Helv");
        HFONT f = CreateFontIndirect(&lf);
        SendMessage(lb, WM_SETFONT, WPARAM(WORD(f)), MAKELONG(TRUE, 0));
        HDC dc = GetDC(lb);
        HFONT old = SelectObject(dc, f);
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(lb, dc);
        return tm.tmHeight + tm.tmExternalLeading;
    });
    EXPECT_EQ(height(), expected);
    EXPECT_NE(height(), before);
    robot.send(lb, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(robot.send(lb, LB_GETCOUNT, 0, 0), 0);
}

// How quickly they go in is measured in bench/user.cpp.
TEST(ListBox, thousands_of_sorted_items_go_in_in_order) {
    robot::Robot robot;
    HWND host = lists(robot);
    HWND lb = robot.find_child(host, LIST);
    robot.run([=] {
        char buf[32];
        unsigned seed = 7;
        for (int i = 0; i < 5000; ++i) {
            // The fixed seed gives the same names in each run; the unsigned arithmetic is meant to
            // wrap round.
            seed = seed * 1103515245u + 12345u;
            // The low eight bits are shifted out because they repeat soonest in this kind of
            // generator. Padding makes text order equal number order.
            wsprintf(buf, "name %05u", (seed >> 8) % 100000u);
            SendMessage(lb, LB_ADDSTRING, 0, PTR_LPARAM(buf));
        }
        return 0;
    });
    robot.idle();
    EXPECT_EQ(robot.send(lb, LB_GETCOUNT, 0, 0), 5000);
    std::string prev;
    // Looks at every 97th item, 52 in all, instead of fetching 5000 one by one. Names can repeat,
    // so neighbours may be equal.
    for (int i = 0; i < 5000; i += 97) {
        std::string s = item(robot, lb, i);
        EXPECT_LE(prev, s);
        prev = s;
    }
}

TEST(ListBox, the_selection_is_highlighted) {
    robot::Robot robot;
    HWND host = lists(robot);
    HWND lb = robot.find_child(host, LIST);
    for (const char* s : {"Adams", "Baker"}) add(robot, lb, s);
    robot.send(lb, LB_SETCURSEL, 1, 0);
    robot.idle();
    uint32_t c = robot.run([] { return GetSysColor(COLOR_HIGHLIGHT); });
    uint32_t want = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    RECT r = robot.run([=] {
        RECT rc{};
        SendMessage(lb, LB_GETITEMRECT, 1, PTR_LPARAM(&rc));
        return rc;
    });
    // Three pixels in from the right edge lies well past these short names, so the pixel shows
    // background and not a letter.
    POINT p = robot.client_to_screen(lb, r.right - 3, (r.top + r.bottom) / 2);
    EXPECT_EQ(robot.pixel(p.x, p.y), want);
    // Three pixels above the selected item lies in item 0, which must not be highlighted.
    POINT q = robot.client_to_screen(lb, r.right - 3, r.top - 3);
    EXPECT_NE(robot.pixel(q.x, q.y), want);
}

}  // namespace
