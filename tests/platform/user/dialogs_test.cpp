// The dialog manager: dialogs from templates, modal and modeless, the dialog keyboard, and the
// calls on dialog items.
#include <gtest/gtest.h>
#include <resources.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "robot/robot.h"

namespace {

// Control ids. They double as the wParam of the WM_COMMAND messages the controls send, so they
// have to differ from IDOK, IDCANCEL and one another.
constexpr int idName = 101, idAgree = 102, idHelp = 104, idLabel = 105;
// Commands a test posts to the owner window, whose procedure then opens the dialog on the
// program's own thread.
constexpr WORD showDialog = 500, showModeless = 501;

// The order of the items is the tab order, and the label stands right before the edit so that its
// mnemonic leads there. Positions and sizes are in dialog units. WS_GROUP on OK starts the group
// that the arrow keys move in. The name is in capitals while the callers ask for "TestDialog" and
// "testdialog", so the lookup has to ignore case.
ResourceTable resources() {
    ResourceTable table;
    table.dialogs = {{"TESTDIALOG", DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                      20, 16, 180, 80, "Test Dialog", 8, "Helv",
                      {{"static", "&Name:", idLabel, 6, 8, 30, 8, SS_LEFT},
                       {"edit", "", idName, 40, 6, 100, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
                       {"button", "&Agree", idAgree, 40, 24, 60, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
                       {"button", "OK", IDOK, 6, 60, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
                       {"button", "Cancel", IDCANCEL, 52, 60, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
                       {"button", "&Help", idHelp, 98, 60, 40, 14, BS_PUSHBUTTON | WS_TABSTOP}}}};
    return table;
}

// What the program saw, read on its thread.
struct Seen {
    // wParam and lParam of every WM_COMMAND the dialog procedure got, in order of arrival, the
    // edit's notifications included.
    std::vector<std::pair<WPARAM, LPARAM>> commands;
    LPARAM init_param = 0;
    WPARAM init_focus = 0;
    // -100 means that DialogBoxParam has not returned yet. No dialog here ends with it, and a
    // failure to open gives -1.
    int result = -100;
    // Starts as true so that a dialog whose WM_INITDIALOG never ran cannot pass for one that found
    // its owner disabled.
    bool owner_enabled_inside = true;
    HWND modeless;
};
// Shared by the window procedures and the tests. The tests read it through robot.run, and
// DialogProgram resets it before the program starts.
Seen seen;

// Serves the modal and the modeless dialog alike. TRUE means the message was handled, FALSE leaves
// it to the dialog manager, except in WM_INITDIALOG, where the value decides who sets the focus.
BOOL test_dialog_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        seen.init_param = lParam;
        seen.init_focus = wParam;
        // Gives the edit some text, so that typing shows whether it was selected: "Zed" alone
        // remains only if the typing replaced "initial".
        SetDlgItemText(hwnd, idName, "initial");
        seen.owner_enabled_inside = IsWindowEnabled(GetParent(hwnd)) != 0;
        // The value 2 comes from open(2), by way of the command's lParam and DialogBoxParam.
        if (lParam == 2) {
            // The procedure puts the focus itself and says so.
            SetFocus(GetDlgItem(hwnd, idAgree));
            return FALSE;
        }
        return TRUE;
    case WM_PAINT: {
        // Paints on its own and leaves the rest to the default, which must keep this.
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
        // In client pixels, not dialog units. The painting test probes (160, 45), inside this
        // rectangle, and (160, 30), ten pixels above it.
        RECT mark{150, 40, 170, 50};
        FillRect(hdc, &mark, black);
        EndPaint(hwnd, &ps);
        return FALSE;
    }
    case WM_COMMAND:
        seen.commands.push_back({wParam, lParam});
        // Only the id is compared, as the low word of lParam just names the sending control. Help
        // ends with 40 + 104 = 144, a value that is no control id, which shows that the caller
        // gets what EndDialog was given and not the id of the button.
        if (wParam == IDOK || wParam == IDCANCEL || wParam == idHelp) {
            // A modeless dialog has no DialogBox call to return from and must go by DestroyWindow,
            // while EndDialog is for the modal one. The handle stored by the owner tells the two
            // apart.
            if (GetParent(hwnd) && seen.modeless == hwnd) DestroyWindow(hwnd);
            else EndDialog(hwnd, wParam == idHelp ? 40 + int(wParam) : int(wParam));
        }
        return TRUE;
    default: return FALSE;
    }
}

// Opens the dialogs on request. DialogBoxParam runs its own message loop inside this call, so the
// handler does not return, and seen.result stays at -100, until the dialog has ended. CreateDialog
// returns at once with the handle.
LRESULT owner_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (wParam == showDialog)
            seen.result = DialogBoxParam(robot::program_instance(), "TestDialog", hwnd,
                                         FARPROC(test_dialog_procedure), lParam);
        if (wParam == showModeless)
            seen.modeless = CreateDialog(robot::program_instance(), "testdialog", hwnd,
                                         FARPROC(test_dialog_procedure));
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Runs a program with one owner window on the robot and gives the tests their way to its dialogs.
struct DialogProgram {
    // Declared before the robot, so it is destroyed after it: the program is given this table by
    // address and must not outlive it.
    ResourceTable table = resources();
    robot::Robot robot;
    HWND owner;

    DialogProgram() {
        // Has to come before the start, or results of an earlier test in the same process would be
        // read as this one's.
        seen = Seen{};
        InstallResources(&table);
        robot.start([] {
            WNDCLASS wc{};
            wc.lpfnWndProc = owner_procedure;
            wc.hInstance = robot::program_instance();
            // A system colour stands for a class brush as its index plus one, which keeps index 0
            // apart from a null brush.
            wc.hbrBackground = HBRUSH(WORD(COLOR_APPWORKSPACE + 1));
            wc.lpszClassName = "DialogOwner";
            RegisterClass(&wc);
            HWND w = CreateWindow("DialogOwner", "Owner", WS_OVERLAPPEDWINDOW, 30, 20, 500, 360,
                                  HWND(), HMENU(), robot::program_instance(), nullptr);
            ShowWindow(w, SW_SHOWNORMAL);
            MSG m;
            while (GetMessage(&m, HWND(), 0, 0)) {
                // The dialog gets the message first. When IsDialogMessage returns true it has
                // already dealt with it, and dispatching it again would handle it twice. The outer
                // loop does this only for the modeless dialog, as a modal one is served by the
                // loop within DialogBox.
                if (seen.modeless && IsDialogMessage(seen.modeless, &m)) continue;
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
            return int(m.wParam);
        });
        owner = robot.find_window("DialogOwner");
    }

    // Posts the command instead of sending it, because the owner's procedure does not return while
    // the modal dialog is up and a send would wait for that. The parameter travels as the
    // command's lParam into WM_INITDIALOG. "#32770" is the system's class for dialogs.
    HWND open(LPARAM param = 77) {
        robot.run([&] { return PostMessage(owner, WM_COMMAND, showDialog, param); });
        robot.idle();
        return robot.find_window("#32770", "Test Dialog");
    }
    HWND control(HWND dialog, int id) { return robot.find_child(dialog, id); }
    int result() { return robot.run([] { return seen.result; }); }
    // The low four bits of a button's style hold its type, and the dialog manager changes that
    // type as the default moves, so the current style tells which button is the default now.
    bool is_default(HWND button) {
        return robot.run([=] { return (GetWindowLong(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON; });
    }
};

// Follows one dialog from opening to its end: the state inside WM_INITDIALOG, the state while it
// is up, then the return value and the owner's recovery.
TEST(Dialogs, a_modal_dialog_disables_its_owner_and_returns_what_end_dialog_was_given) {
    DialogProgram p;
    HWND dialog = p.open();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(p.robot.enabled(p.owner));
    EXPECT_FALSE(p.robot.run([] { return seen.owner_enabled_inside; }));
    EXPECT_EQ(p.robot.run([] { return seen.init_param; }), 77);
    // wParam of WM_INITDIALOG names the control about to get the focus. It is the edit, since the
    // label before it has no WS_TABSTOP. Handles are compared as 16-bit words, as the message
    // carries them.
    EXPECT_EQ(p.robot.run([] { return seen.init_focus; }), WORD(p.control(dialog, idName)));
    EXPECT_EQ(p.robot.active_window(), dialog);
    // TRUE from WM_INITDIALOG: the first tab stop has the focus, its text selected.
    EXPECT_EQ(p.robot.focus(), p.control(dialog, idName));
    p.robot.type("Zed");
    EXPECT_EQ(p.robot.dialog_text(dialog, idName), "Zed");
    EXPECT_EQ(p.result(), -100);  // still inside DialogBox

    // The button is named without its ampersand here. Its command makes the procedure call
    // EndDialog with 144.
    ASSERT_TRUE(p.robot.press_dialog_button(dialog, "Help"));
    EXPECT_EQ(p.result(), 40 + idHelp);
    EXPECT_FALSE(p.robot.exists(dialog));
    EXPECT_TRUE(p.robot.enabled(p.owner));
    EXPECT_EQ(p.robot.active_window(), p.owner);
}

// Compares measured pixels with what MapDialogRect makes of the template's numbers, so the test
// holds for whatever font size the screen gives.
TEST(Dialogs, the_dialog_sits_at_its_template_position_in_dialog_units) {
    DialogProgram p;
    HWND dialog = p.open();
    RECT edit = p.robot.window_rect(p.control(dialog, idName));
    RECT units = p.robot.run([=] {
        // The edit's entry 40, 6, 100, 12 is position and size, but a RECT wants edges: right is
        // 40 + 100 = 140 and bottom 6 + 12 = 18.
        RECT r{40, 6, 140, 18};
        MapDialogRect(dialog, &r);
        return r;
    });
    POINT dialogOrigin = p.robot.client_to_screen(dialog, 0, 0);
    EXPECT_EQ(edit.left - dialogOrigin.x, units.left);
    EXPECT_EQ(edit.top - dialogOrigin.y, units.top);
    EXPECT_EQ(edit.right - edit.left, units.right - units.left);
    // The 8-point font of the template gives units smaller than the system font's.
    LONG base = p.robot.run([] { return GetDialogBaseUnits(); });
    // A horizontal dialog unit is a quarter of the base width, so 100 units in the system font are
    // 100 * base / 4 pixels. With a base of 8 that would be 200, and the edit has to be narrower.
    EXPECT_LT(units.right - units.left, 100 * LOWORD(base) / 4);
    EXPECT_GT(units.right - units.left, 0);
    // The template position counts from the owner's client area.
    RECT offset = p.robot.run([=] {
        // The template's own x and y. Only left and top matter, so the other edges stay 0.
        RECT r{20, 16, 0, 0};
        MapDialogRect(dialog, &r);
        return r;
    });
    POINT ownerOrigin = p.robot.client_to_screen(p.owner, 0, 0);
    // Measured between the two client origins, so neither the caption nor the frame of the dialog
    // enters into the offset.
    EXPECT_EQ(dialogOrigin.x - ownerOrigin.x, offset.left);
    EXPECT_EQ(dialogOrigin.y - ownerOrigin.y, offset.top);
}

// Walks the focus with Tab, Shift+Tab and an arrow key, and checks after the moves which button
// would answer to Enter.
TEST(Dialogs, tab_moves_among_tab_stops_and_a_focused_push_button_becomes_the_default) {
    DialogProgram p;
    HWND dialog = p.open();
    HWND ok = p.control(dialog, IDOK), cancel = p.control(dialog, IDCANCEL);
    std::vector<int> order;
    // There are five tab stops and the focus starts in the edit, so the fifth press has to come
    // back to it. The label never shows up in the order.
    for (int i = 0; i < 5; ++i) {
        p.robot.press(VK_TAB);
        order.push_back(p.robot.run([] { return GetDlgCtrlID(GetFocus()); }));
    }
    EXPECT_EQ(order, (std::vector<int>{idAgree, IDOK, IDCANCEL, idHelp, idName}));  // wraps
    // Backwards from the first tab stop wraps to the last one, Help, and the next press reaches
    // Cancel.
    p.robot.press(VK_TAB, display::MOD_SHIFT);
    EXPECT_EQ(p.robot.focus(), p.control(dialog, idHelp));
    p.robot.press(VK_TAB, display::MOD_SHIFT);
    EXPECT_EQ(p.robot.focus(), cancel);
    // Exactly one of the two may look like the default: as Cancel takes the role with the focus,
    // OK has to lose it.
    EXPECT_TRUE(p.is_default(cancel));
    EXPECT_FALSE(p.is_default(ok));
    // Arrows move within the group of push buttons.
    p.robot.press(VK_LEFT);
    EXPECT_EQ(p.robot.focus(), ok);
    p.robot.press(VK_TAB, display::MOD_SHIFT);  // back in the edit, OK is the default again
    p.robot.press(VK_TAB, display::MOD_SHIFT);
    EXPECT_EQ(p.robot.focus(), p.control(dialog, idName));
    // Neither the edit nor the check box is a push button, so the role falls back to the button
    // the template made the default.
    EXPECT_TRUE(p.is_default(ok));
    EXPECT_FALSE(p.is_default(cancel));
}

// One way to end the dialog with the keyboard and what must come of it.
struct KeyCase {
    const char* what;
    std::vector<std::pair<int, unsigned>> keys;  // before the last key: focus moves
    int result;
    // Holds a control id, not a handle, because the dialog is opened anew for each case and its
    // handles are not known before.
    LPARAM lParamOf;  // the control whose handle the command carries, 0 for none
};

TEST(Dialogs, enter_escape_mnemonics_and_close_end_the_dialog_as_a_user_expects) {
    DialogProgram p;
    // In the third case the three tabs go from the edit over the check box and OK to Cancel. Esc
    // and Alt+F4 press no button, so their command carries no handle.
    std::vector<KeyCase> cases = {
        {"Enter in the edit presses the default button", {{VK_RETURN, 0}}, IDOK, IDOK},
        {"Esc cancels", {{VK_ESCAPE, 0}}, IDCANCEL, 0},
        {"Enter on a focused Cancel presses it", {{VK_TAB, 0}, {VK_TAB, 0}, {VK_TAB, 0}, {VK_RETURN, 0}}, IDCANCEL, IDCANCEL},
        {"Alt and a mnemonic press its button", {{'H', display::MOD_ALT}}, 40 + idHelp, idHelp},
        {"Alt+F4 closes as Cancel", {{VK_F4, display::MOD_ALT}}, IDCANCEL, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        HWND dialog = p.open();
        ASSERT_TRUE(dialog);
        // Looked up before the keys are pressed, since the control is gone once the dialog has
        // ended.
        HWND carried = c.lParamOf ? p.control(dialog, int(c.lParamOf)) : HWND();
        // Drops what arrived while the dialog was being set up, so that the search below sees only
        // commands caused by the keys.
        p.robot.run([] { seen.commands.clear(); return 0; });
        for (auto [key, modifiers] : c.keys) p.robot.press(key, modifiers);
        EXPECT_FALSE(p.robot.exists(dialog));
        EXPECT_EQ(p.result(), c.result);
        // The command that ended it (the edit's notifications as it goes come after).
        WPARAM id = WPARAM(c.result == 40 + idHelp ? idHelp : c.result);
        auto commands = p.robot.run([] { return seen.commands; });
        // Searches for the id, as notifications from the edit may stand before or after it in the
        // list.
        auto ending = std::find_if(commands.begin(), commands.end(), [&](auto& m) { return m.first == id; });
        ASSERT_NE(ending, commands.end());
        // The low word of lParam is the sending control's handle. Where none is expected, the null
        // handle makes this a comparison with 0.
        EXPECT_EQ(LOWORD(ending->second), WORD(carried));
    }
}

TEST(Dialogs, the_system_menu_close_cancels_and_a_label_mnemonic_focuses_the_next_control) {
    DialogProgram p;
    HWND dialog = p.open();
    p.robot.press(VK_TAB);  // on the check box, which takes no characters
    // A plain letter serves as a mnemonic only while the focused control wants no characters. In
    // the edit the same key would be typed as text.
    p.robot.press('A');     // its own mnemonic toggles it
    EXPECT_EQ(p.robot.send(p.control(dialog, idAgree), BM_GETCHECK, 0, 0), 1);
    // The label cannot take the focus, so its mnemonic passes it to the control that follows in
    // the template, the edit.
    p.robot.press('N', display::MOD_ALT);
    EXPECT_EQ(p.robot.focus(), p.control(dialog, idName));
    ASSERT_TRUE(p.robot.open_system_menu(dialog));
    ASSERT_TRUE(p.robot.choose_menu_item("Close"));
    EXPECT_FALSE(p.robot.exists(dialog));
    EXPECT_EQ(p.result(), IDCANCEL);
}

// Had the dialog manager set the focus in spite of the FALSE, it would be in the edit, the first
// tab stop, and not on the check box.
TEST(Dialogs, an_init_dialog_returning_false_keeps_the_focus_where_the_procedure_put_it) {
    DialogProgram p;
    HWND dialog = p.open(2);
    EXPECT_EQ(p.robot.focus(), p.control(dialog, idAgree));
}

// The background has to be erased without wiping the mark that the procedure painted, so one pixel
// is probed inside the mark and one outside it.
TEST(Dialogs, what_the_procedure_paints_stays_and_the_rest_is_the_window_colour) {
    DialogProgram p;
    HWND dialog = p.open();
    POINT mark = p.robot.client_to_screen(dialog, 160, 45);
    POINT plain = p.robot.client_to_screen(dialog, 160, 30);
    p.robot.save_png("/tmp/quorvane_dialog.png");
    EXPECT_EQ(p.robot.pixel(mark.x, mark.y), 0x000000u);
    EXPECT_EQ(p.robot.pixel(plain.x, plain.y), 0xFFFFFFu);
}

// First the requests that cannot succeed, then a modeless dialog driven by the program's own
// message loop.
TEST(Dialogs, a_modeless_dialog_works_through_is_dialog_message_and_bad_requests_fail) {
    DialogProgram p;
    EXPECT_FALSE(p.robot.run([&] {
        return CreateDialog(robot::program_instance(), "NoSuchDialog", p.owner,
                            FARPROC(test_dialog_procedure));
    }));
    // The template exists here, but without a dialog procedure no dialog may be created.
    EXPECT_FALSE(p.robot.run([&] { return CreateDialog(robot::program_instance(), "TestDialog", p.owner, FARPROC()); }));
    // DialogBox reports a failure as -1, not as 0. The owner must not be left disabled by it,
    // which the next line checks.
    EXPECT_EQ(p.robot.run([&] { return DialogBox(robot::program_instance(), "NoSuchDialog", p.owner, FARPROC(test_dialog_procedure)); }), -1);
    EXPECT_TRUE(p.robot.enabled(p.owner));

    p.robot.run([&] { return PostMessage(p.owner, WM_COMMAND, showModeless, 0); });
    p.robot.idle();
    HWND dialog = p.robot.run([] { return seen.modeless; });
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(p.robot.enabled(p.owner));  // modeless: the owner stays usable
    // Tab works here only because the program's loop hands its messages to IsDialogMessage.
    p.robot.press(VK_TAB);
    EXPECT_EQ(p.robot.focus(), p.control(dialog, idAgree));
    ASSERT_TRUE(p.robot.set_dialog_text(dialog, idName, "Ada Lovelace"));
    EXPECT_EQ(p.robot.dialog_text(dialog, idName), "Ada Lovelace");
}

// The desktop is told a dialog is modal while its owner takes no input: a modal dialog from its
// start, a modeless one from the moment its owner is disabled (as a print job's cancel dialog).
TEST(Dialogs, a_dialog_is_modal_to_the_desktop_while_its_owner_is_disabled) {
    DialogProgram p;
    // Takes the first visible surface with the dialog's title. The failure is added by hand
    // because a bare false would let a missing dialog pass as one that is not modal.
    auto modal = [&p] {
        for (const auto& s : p.robot.display().surfaces())
            if (s.request.title == "Test Dialog" && s.visible) return s.modal;
        ADD_FAILURE() << "no dialog is shown";
        return false;
    };
    HWND dialog = p.open();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(modal());
    // The modal dialog has to be gone before the modeless one opens, as both carry the same title
    // and the search above could not tell them apart.
    ASSERT_TRUE(p.robot.press_dialog_button(dialog, "OK"));

    p.robot.run([&] { return PostMessage(p.owner, WM_COMMAND, showModeless, 0); });
    p.robot.idle();
    ASSERT_TRUE(p.robot.run([] { return seen.modeless; }));
    EXPECT_FALSE(modal());
    // The dialog is already on the screen, so its modal state has to follow the owner's later
    // changes and not just be set when the window is made.
    p.robot.run([&] { return EnableWindow(p.owner, FALSE); });
    EXPECT_TRUE(modal());
    p.robot.run([&] { return EnableWindow(p.owner, TRUE); });
    EXPECT_FALSE(modal());
}

TEST(Dialogs, get_dlg_item_int_reads_only_whole_numbers_that_fit) {
    DialogProgram p;
    HWND dialog = p.open();
    struct Case {
        const char* text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    };
    // Unsigned numbers go up to 65535 and signed ones up to 32767, so 70000 fails either way and
    // 40000 fails as signed. A leading blank is skipped, a trailing letter is not. The -7 comes
    // back as its 16-bit pattern, 65529. A failure gives the value 0, which only the flag tells
    // from a real zero.
    const Case cases[] = {{"42", FALSE, TRUE, 42},      {" -7", TRUE, TRUE, UINT(WORD(-7))},
                          {"-7", FALSE, FALSE, 0},      {"12a", FALSE, FALSE, 0},
                          {"70000", FALSE, FALSE, 0},   {"40000", TRUE, FALSE, 0},
                          {"65535", FALSE, TRUE, 65535}, {"", FALSE, FALSE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto [value, translated] = p.robot.run([&] {
            SetDlgItemText(dialog, idName, c.text);
            // Neither TRUE nor FALSE, so a call that left the flag untouched would be noticed.
            BOOL ok = 7;
            UINT v = GetDlgItemInt(dialog, idName, &ok, c.isSigned);
            return std::pair<UINT, BOOL>(v, ok);
        });
        EXPECT_EQ(translated, c.translated);
        EXPECT_EQ(value, c.value);
    }
    // WORD(-12) is 65524. With the signed flag it has to be read as a 16-bit signed number and
    // written as "-12".
    p.robot.run([&] { SetDlgItemInt(dialog, idName, WORD(-12), TRUE); return 0; });
    EXPECT_EQ(p.robot.dialog_text(dialog, idName), "-12");
    EXPECT_EQ(p.robot.run([&] { return SendDlgItemMessage(dialog, idAgree, BM_GETCHECK, 0, 0); }), 0);
    // An id that no control has gives a null handle.
    EXPECT_EQ(p.robot.run([&] { return GetDlgItem(dialog, 999); }), HWND());
}

}  // namespace
