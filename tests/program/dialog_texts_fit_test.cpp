// Every text of every dialog and message box fits the place its template gives it, in the
// dialog's own font: the templates were laid out in dialog units for faces of these metrics,
// and a dialog grows where a translation needs more room than the English text.
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "bars/bars.h"
#include "dialogs/dialogs.h"
#include "kernel/translations.h"
#include "label_fixture.h"

namespace {

// A text of the program as the user reads it: in the language of the test, without the
// accelerator that a menu item shows after a tab and without the marks of its mnemonics.
std::string T(const char* english) {
    std::string text = kernel::translate(english), shown;
    for (char c : text.substr(0, text.find('\t')))
        if (c != '&') shown += c;
    return shown;
}

// On the small screen and the large one, whose system font is larger; in English and in each
// language the program speaks.
class DialogTexts : public LabelFixture, public ::testing::WithParamInterface<std::tuple<int, const char*>> {
protected:
    DialogTexts() : LabelFixture(std::get<0>(GetParam()), std::get<0>(GetParam()) * 3 / 4) {}

    void SetUp() override {
        std::string language = std::get<1>(GetParam());
        setenv("LANGUAGE", language.c_str(), 1);
        if (language != "en") ASSERT_EQ(kernel::load_translations(QUORVANE_LOCALE_DIR, "quorvane"), language);
        LabelFixture::SetUp();
    }
    void TearDown() override {
        LabelFixture::TearDown();
        kernel::unload_translations();
        unsetenv("LANGUAGE");
    }

    // The width a button's text has beside its box or frame; 0 for one without text of its own.
    static int button_text_room(HWND control, LONG kind, int width) {
        switch (kind) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON: return width - 4;  // inside the border
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_AUTORADIOBUTTON: return width - (13 + 4);  // beside the box
        case BS_GROUPBOX: return width - (8 + 2 + 2);  // in the gap of the frame
        default: return 0;
        }
    }

    // The static texts and the buttons' texts of `dialog` that do not fit their control, each
    // with what it needs.
    std::vector<std::string> texts_that_do_not_fit(HWND dialog) {
        return robot.run([dialog] {
            std::vector<std::string> overflowing;
            for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
                char name[16] = "";
                GetClassName(control, name, sizeof name);
                LONG style = GetWindowLong(control, GWL_STYLE);
                LONG kind = style & 0x0F;
                bool text_kind = kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE ||
                                 kind == SS_LEFTNOWORDWRAP;
                char text[256] = "";
                int length = GetWindowText(control, text, sizeof text);
                if (lstrcmpi(name, "button") == 0 && length > 0) {
                    HDC dc = GetDC(control);
                    HFONT font = HFONT(SendMessage(control, WM_GETFONT, 0, 0));
                    HFONT old = font ? HFONT(SelectObject(dc, font)) : HFONT();
                    RECT box, needed{0, 0, 0, 0};
                    GetClientRect(control, &box);
                    DrawText(dc, text, length, &needed, DT_CALCRECT | DT_SINGLELINE);
                    if (old) SelectObject(dc, old);
                    ReleaseDC(control, dc);
                    int room = button_text_room(control, kind, box.right);
                    if (room > 0 && needed.right > room)
                        overflowing.push_back(std::string(text) + ": needs " + std::to_string(needed.right) +
                                              ", has " + std::to_string(room));
                    continue;
                }
                if (lstrcmpi(name, "static") != 0 || !text_kind || length == 0) continue;

                HDC dc = GetDC(control);
                HFONT font = HFONT(SendMessage(control, WM_GETFONT, 0, 0));
                HFONT old = font ? HFONT(SelectObject(dc, font)) : HFONT();
                TEXTMETRIC tm{};
                GetTextMetrics(dc, &tm);
                RECT box;
                GetClientRect(control, &box);
                // A control one line high must hold the text on one line; a taller one may wrap it.
                UINT format = DT_CALCRECT | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
                format |= box.bottom < 2 * tm.tmHeight ? DT_SINGLELINE : DT_WORDBREAK;
                RECT needed = box;
                DrawText(dc, text, length, &needed, format);
                if (old) SelectObject(dc, old);
                ReleaseDC(control, dc);
                if (needed.right > box.right || needed.bottom > box.bottom || tm.tmHeight > box.bottom)
                    overflowing.push_back(std::string(text) + ": needs " + std::to_string(needed.right) + " x " +
                                          std::to_string(std::max<int>(needed.bottom, tm.tmHeight)) + ", has " +
                                          std::to_string(box.right) + " x " + std::to_string(box.bottom));
            }
            return overflowing;
        });
    }

    void expect_texts_fit(const char* caption) {
        HWND dialog = wait_window(caption);
        ASSERT_TRUE(dialog) << "no " << caption;
        EXPECT_EQ(texts_that_do_not_fit(dialog), std::vector<std::string>()) << caption;
        robot.press(VK_ESCAPE);
        EXPECT_FALSE(robot.exists(dialog) && robot.visible(dialog)) << caption;
    }

    void expect_message_box_fits(const std::function<void()>& open) {
        open();
        robot::Robot::MessageBoxView box = robot.message_box();
        ASSERT_TRUE(box.found);
        EXPECT_EQ(texts_that_do_not_fit(box.hwnd), std::vector<std::string>()) << box.text;
        robot.press(VK_ESCAPE);
        if (robot.message_box().found) robot.press_message_box_button(IDNO);
    }
};

TEST_P(DialogTexts, the_cancel_dialog_shows_its_texts_whole) {
    HWND cancel = robot.run([] {
        return CreateDialog(robot::program_instance(), "Abort", hwndMain, FARPROC(ABORTDLG));
    });
    ASSERT_TRUE(cancel);
    ASSERT_EQ(robot.text(robot.find_child(cancel, IDC_ABORT_PROMPT)), T("Press Cancel to Abort..."));
    robot.run([cancel] { return SetDlgItemText(cancel, IDC_ABORT_FILENAME, "/home/anne/LABELS.LBL"); });
    EXPECT_EQ(texts_that_do_not_fit(cancel), std::vector<std::string>());
    robot.run([cancel] { return DestroyWindow(cancel); });
}

TEST_P(DialogTexts, the_file_and_print_dialogs_show_their_texts_whole) {
    // In the test's own folder, whose short name the folder line shows whole.
    click_tool(BTN_OPEN);
    answer_dialog(T("Open"), folder);
    expect_texts_fit(T("Open").c_str());
    click_tool(BTN_SAVE);
    answer_dialog(T("Save As"), folder);
    expect_texts_fit(T("Save As").c_str());
    type_label({"Anne Berg", "12 Elm Street"});
    double_click_item("Anne Berg");
    ASSERT_TRUE(choose(T("File").c_str(), T("Print...\tCtrl+P").c_str()));
    expect_texts_fit(T("Print").c_str());
}

// A folder deeper than its place shows its last folders, the one the user is in among them.
TEST_P(DialogTexts, a_deep_folder_shows_its_end_in_the_file_dialog) {
    std::string deep = folder;
    for (const char* name : {"a folder with a rather long name", "and another one inside it", "labels of 2026"}) {
        deep += std::string("/") + name;
        std::filesystem::create_directory(deep);
    }
    click_tool(BTN_OPEN);
    answer_dialog(T("Open"), deep);
    HWND dialog = wait_window(T("Open"));
    ASSERT_TRUE(dialog);
    std::string shown = robot.text(robot.find_child(dialog, 1088));
    EXPECT_EQ(shown.substr(0, 3), "...");
    EXPECT_EQ(shown.substr(shown.size() - 15), "/labels of 2026");
    expect_texts_fit(T("Open").c_str());
}

TEST_P(DialogTexts, the_import_dialog_shows_its_texts_whole) {
    write_file("a list of addresses with a long name.csv", "Name;Street\nAnne Berg;12 Elm Street\n");
    ASSERT_TRUE(choose(T("File").c_str(), T("Import...").c_str()));
    answer_dialog(T("Import"), path("a list of addresses with a long name.csv"));
    expect_texts_fit(T("Import Labels").c_str());
}

// The Import dialog's list of types shows whole rows, each type's name whole, and scrolls to
// the types below them.
TEST_P(DialogTexts, the_import_dialogs_types_show_whole_and_scroll) {
    ASSERT_TRUE(choose(T("File").c_str(), T("Import...").c_str()));
    HWND dialog = wait_window(T("Import"));
    ASSERT_TRUE(dialog);
    HWND types = robot.find_child(dialog, 1136);
    struct Shown {
        int count, rows, spare, top;
        bool scrolls;
        std::vector<std::string> cut;
    };
    auto shown = [this, types] {
        return robot.run([types] {
            Shown s{};
            s.count = int(SendMessage(types, LB_GETCOUNT, 0, 0));
            RECT box;
            GetClientRect(types, &box);
            HDC dc = GetDC(types);
            HFONT font = HFONT(SendMessage(types, WM_GETFONT, 0, 0));
            HFONT old = font ? HFONT(SelectObject(dc, font)) : HFONT();
            TEXTMETRIC tm{};
            GetTextMetrics(dc, &tm);
            int row = tm.tmHeight + tm.tmExternalLeading;
            s.rows = box.bottom / row;
            s.spare = box.bottom % row;
            for (int i = 0; i < s.count; ++i) {
                char text[256] = "";
                SendMessage(types, LB_GETTEXT, WPARAM(i), PTR_LPARAM(text));
                if (LOWORD(GetTextExtent(dc, text, lstrlen(text))) + 2 > box.right) s.cut.push_back(text);
            }
            if (old) SelectObject(dc, old);
            ReleaseDC(types, dc);
            s.scrolls = (GetWindowLong(types, GWL_STYLE) & WS_VSCROLL) != 0;
            s.top = int(SendMessage(types, LB_GETTOPINDEX, 0, 0));
            return s;
        });
    };
    Shown before = shown();
    EXPECT_EQ(before.count, 5);
    EXPECT_EQ(before.rows, 4);
    EXPECT_LT(before.spare, 4) << "no row shows in part";
    EXPECT_EQ(before.cut, std::vector<std::string>());
    EXPECT_TRUE(before.scrolls);
    robot.run([types] { return SetFocus(types); });
    robot.press(VK_END);
    EXPECT_EQ(shown().top, 1) << "the last type scrolled into view";
    robot.press(VK_ESCAPE);
}

TEST_P(DialogTexts, message_boxes_show_their_texts_whole) {
    for (const char* help : {"Using the form...", "Selecting records...", "Creating a Label...\tF1", "Editing a Label...",
                             "Deleting a Label...", "Priting a Label..."})
        expect_message_box_fits([&] { ASSERT_TRUE(choose(T("Help").c_str(), T(help).c_str())); });
    // No label selected.
    expect_message_box_fits([&] { ASSERT_TRUE(choose(T("File").c_str(), T("Print...\tCtrl+P").c_str())); });
    expect_message_box_fits([&] { ASSERT_TRUE(choose(T("File").c_str(), T("Exit\tCtrl+Q").c_str())); });
}

TEST_P(DialogTexts, the_print_labels_dialog_and_the_list_file_dialogs_show_their_texts_whole) {
    type_label({"Anne Berg", "12 Elm Street"});
    ASSERT_TRUE(choose(T("File").c_str(), T("Print Labels...").c_str()));
    expect_texts_fit(T("Print Labels").c_str());
    ASSERT_TRUE(choose(T("File").c_str(), T("Import...").c_str()));
    expect_texts_fit(T("Import").c_str());
    ASSERT_TRUE(choose(T("File").c_str(), T("Export...").c_str()));
    expect_texts_fit(T("Export").c_str());
}

// The questions about the labels and the refusals of what cannot be done.
TEST_P(DialogTexts, the_questions_show_their_texts_whole) {
    expect_message_box_fits([&] { ASSERT_TRUE(choose(T("File").c_str(), T("Print Labels...").c_str())); });  // none yet
    type_label({"Anne Berg", "12 Elm Street"});
    expect_message_box_fits([&] { ASSERT_TRUE(choose(T("File").c_str(), T("New\tCtrl+N").c_str())); });  // save them?
    double_click_item("Anne Berg");
    expect_message_box_fits([&] { ASSERT_TRUE(choose(T("Edit").c_str(), T("Erase Label...").c_str())); });
}

// The status bar's pane of the count holds it for a full table, ten characters wide.
TEST_P(DialogTexts, the_status_bar_holds_the_count_of_a_full_table) {
    write_file("full.LBL", numbered(430));
    click_tool(BTN_OPEN);
    answer_dialog(T("Open"), path("full.LBL"));
    ASSERT_EQ(list_items().size(), 430u);
    char count[64];
    wsprintf(count, kernel::translate("%d records"), 430);
    std::string text = count;
    int needed = robot.run([&text] {
        HDC dc = GetDC(hwndStatbar);
        HFONT old = HFONT(SelectObject(dc, StatusFont));
        int width = LOWORD(GetTextExtent(dc, text.c_str(), int(text.size())));
        SelectObject(dc, old);
        ReleaseDC(hwndStatbar, dc);
        return width;
    });
    EXPECT_LE(needed, robot.run([] { return int(cxChar); }) * 10) << text;
}

// The About box's own lines are painted in the system font below its rule: the box holds the
// lowest of them, and each ends inside it.
TEST_P(DialogTexts, the_about_box_shows_its_texts_and_lines_whole) {
    ASSERT_TRUE(choose(T("Help").c_str(), T("About Quorvane...").c_str()));
    HWND about = wait_window(T("About Quorvane"));
    ASSERT_TRUE(about);
    EXPECT_EQ(texts_that_do_not_fit(about), std::vector<std::string>());
    int cy = robot.run([] { return int(cyLine); });
    RECT client = robot.client_rect(about);
    EXPECT_LE(12 * cy, client.bottom) << "the fifth line ends at 12 lines";
    // Nothing drawn in the last columns: no line runs out of the box at the right.
    robot.idle();
    display::Pixmap screen = robot.screenshot();
    POINT origin = robot.client_to_screen(about, 0, 0);
    uint32_t background = screen.at(origin.x + client.right - 1, origin.y + 7 * cy);
    for (int y = 7 * cy; y < std::min<int>(12 * cy, client.bottom); ++y)
        for (int x = client.right - 3; x < client.right; ++x)
            ASSERT_EQ(screen.at(origin.x + x, origin.y + y), background) << x << ", " << y;
    robot.press(VK_ESCAPE);
}

INSTANTIATE_TEST_SUITE_P(ScreensAndLanguages, DialogTexts,
                         ::testing::Combine(::testing::Values(640, 1024), ::testing::Values("en", "de", "fr", "es")),
                         [](const ::testing::TestParamInfo<DialogTexts::ParamType>& info) {
                             return std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });

}  // namespace
