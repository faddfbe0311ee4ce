// The Print Labels dialog as a user works it: the face picked from the installed faces with
// the keyboard or by typing, a face that is not installed refused before the print dialog, and
// the preview showing the labels in the order they print.
#include "stock_fixture.h"

#include "res/resource.h"
#include "stock/stock_print.h"

namespace {

class StockDialog : public StockFixture {
protected:
    HWND open_dialog() {
        if (!choose("File", "Print Labels...")) return HWND();
        return window_captioned("Print Labels");
    }

    std::vector<std::string> face_rows(HWND dialog) {
        return robot.run([dialog] {
            std::vector<std::string> rows;
            HWND list = GetDlgItem(dialog, IDC_STOCK_FACES);
            for (LRESULT i = 0, n = SendMessage(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
                char text[LF_FACESIZE] = "";
                SendMessage(list, LB_GETTEXT, WPARAM(i), PTR_LPARAM(text));
                rows.push_back(text);
            }
            return rows;
        });
    }

    std::string picked_face(HWND dialog) {
        return robot.run([dialog] {
            HWND list = GetDlgItem(dialog, IDC_STOCK_FACES);
            LRESULT row = SendMessage(list, LB_GETCURSEL, 0, 0);
            char text[LF_FACESIZE] = "";
            if (row >= 0) SendMessage(list, LB_GETTEXT, WPARAM(row), PTR_LPARAM(text));
            return std::string(text);
        });
    }
};

TEST_F(StockDialog, the_face_is_picked_from_the_installed_faces_by_keys_or_by_typing) {
    type_label({"Ada Lovelace", "12 St James's Square", "London", "SW1Y 4JH"});
    HWND dialog = open_dialog();
    ASSERT_TRUE(dialog);
    std::vector<std::string> rows = face_rows(dialog);
    std::vector<std::string> installed = robot.run([dialog] {
        HDC hdc = GetDC(dialog);
        std::vector<std::string> faces = InstalledFaces(hdc);
        ReleaseDC(dialog, hdc);
        return faces;
    });
    EXPECT_EQ(rows, installed);
    ASSERT_NE(std::find(rows.begin(), rows.end(), "Liberation Sans"), rows.end());
    ASSERT_NE(std::find(rows.begin(), rows.end(), "Liberation Serif"), rows.end());
    // The saved face, shown in the list.
    EXPECT_EQ(robot.dialog_text(dialog, IDC_STOCK_FACE), DEFAULT_LABEL_FACE);
    EXPECT_EQ(picked_face(dialog), DEFAULT_LABEL_FACE);

    // The arrow keys in the list put the face picked into the box.
    robot.click(robot.find_child(dialog, IDC_STOCK_FACES));
    robot.press(VK_HOME);
    EXPECT_EQ(robot.dialog_text(dialog, IDC_STOCK_FACE), rows[0]);
    robot.press(VK_DOWN);
    EXPECT_EQ(robot.dialog_text(dialog, IDC_STOCK_FACE), rows[1]);

    // A name typed shows in the list as it is typed, case aside.
    ASSERT_TRUE(robot.set_dialog_text(dialog, IDC_STOCK_FACE, "liberation se"));
    EXPECT_EQ(picked_face(dialog), "Liberation Serif");
    ASSERT_TRUE(robot.set_dialog_text(dialog, IDC_STOCK_FACE, "LIBERATION SANS"));
    EXPECT_EQ(picked_face(dialog), "Liberation Sans");
    ASSERT_TRUE(robot.press_dialog_button(dialog, "Print..."));
    HWND print = window_captioned("Print");
    ASSERT_TRUE(print);
    ASSERT_TRUE(robot.press_dialog_button(print, "Cancel"));
    StockSettings saved;
    LoadStockSettings(saved);
    EXPECT_STREQ(saved.szFace, "Liberation Sans");  // as the list spells it
}

TEST_F(StockDialog, a_face_that_is_not_installed_is_refused_before_anything_prints) {
    type_label({"Ada Lovelace", "12 St James's Square", "London", "SW1Y 4JH"});
    HWND dialog = open_dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(robot.set_dialog_text(dialog, IDC_STOCK_FACE, "Comic Sans Neue"));
    EXPECT_EQ(picked_face(dialog), "");
    ASSERT_TRUE(robot.press_dialog_button(dialog, "Print..."));
    auto box = robot.message_box();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.text, "The face Comic Sans Neue is not installed.\nChoose one from the list.");
    ASSERT_TRUE(robot.press_message_box_button("OK"));
    EXPECT_FALSE(window_captioned("Print"));
    EXPECT_TRUE(robot.exists(dialog));
    EXPECT_EQ(robot.focus(), robot.find_child(dialog, IDC_STOCK_FACES));
}

// The size box: empty for the largest size at which every label fits, else whole points from
// 6 to 72, kept for the next time; anything else is refused before the print dialog.
TEST_F(StockDialog, a_text_size_is_chosen_in_points_or_left_empty_and_kept) {
    type_label({"Ada Lovelace", "12 St James's Square", "London", "SW1Y 4JH"});
    HWND dialog = open_dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(robot.dialog_text(dialog, IDC_STOCK_SIZE), "");
    for (const char* wrong : {"5", "73", "12.5", "big"}) {
        SCOPED_TRACE(wrong);
        ASSERT_TRUE(robot.set_dialog_text(dialog, IDC_STOCK_SIZE, wrong));
        ASSERT_TRUE(robot.press_dialog_button(dialog, "Print..."));
        auto box = robot.message_box();
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.text, "The size must be a whole number of points from 6 to 72, or empty for the largest that fits.");
        ASSERT_TRUE(robot.press_message_box_button("OK"));
        EXPECT_FALSE(window_captioned("Print"));
        EXPECT_EQ(robot.focus(), robot.find_child(dialog, IDC_STOCK_SIZE));
    }
    ASSERT_TRUE(robot.set_dialog_text(dialog, IDC_STOCK_SIZE, "14"));
    ASSERT_TRUE(robot.press_dialog_button(dialog, "Print..."));
    HWND print = window_captioned("Print");
    ASSERT_TRUE(print);
    ASSERT_TRUE(robot.press_dialog_button(print, "Cancel"));
    StockSettings saved;
    LoadStockSettings(saved);
    EXPECT_EQ(saved.nTextSize, 14);

    dialog = open_dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(robot.dialog_text(dialog, IDC_STOCK_SIZE), "14");
    ASSERT_TRUE(robot.set_dialog_text(dialog, IDC_STOCK_SIZE, ""));
    ASSERT_TRUE(robot.press_dialog_button(dialog, "Print..."));
    print = window_captioned("Print");
    ASSERT_TRUE(print);
    ASSERT_TRUE(robot.press_dialog_button(print, "Cancel"));
    LoadStockSettings(saved);
    EXPECT_EQ(saved.nTextSize, 0);
}

// The pixels of text in the rectangle: neither the paper's white nor the cells' grey outline.
int Ink(const display::Pixmap& shot, const RECT& r) {
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            uint32_t p = shot.at(x, y);
            if (p != 0xFFFFFF && p != 0x808080) ++ink;
        }
    return ink;
}

TEST_F(StockDialog, the_preview_shows_the_labels_in_the_order_they_print) {
    // Typed heavy labels first, then light ones that sort before them: in the list's order
    // the light ones fill the top of the sheet.
    for (char c = 'a'; c <= 'k'; ++c) {
        std::string heavy = std::string("WMWMWMWMWMWM") + c;
        type_label({heavy, "WMWMWMWMWMWMWM", "WMWMWMWMWMWMWM", "WMWMWMWMWMWMWM"});
    }
    for (char c = 'a'; c <= 'j'; ++c) type_label({std::string("i") + c, "", "", ""});
    HWND dialog = open_dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(robot.set_dialog_text(dialog, IDC_STOCK_SEARCH, "Avery L7160"));
    robot.idle();
    RECT frame = robot.run([dialog] {
        RECT r = {166, 8, 296, 210};  // where the dialog puts its preview, dialog units
        MapDialogRect(dialog, &r);
        POINT corner = {r.left, r.top};
        ClientToScreen(dialog, &corner);
        OffsetRect(&r, corner.x - r.left, corner.y - r.top);
        return r;
    });
    display::Pixmap shot = robot.screenshot();
    int middle = (frame.top + frame.bottom) / 2;
    int top = Ink(shot, RECT{frame.left, frame.top, frame.right, int16_t(middle)});
    int bottom = Ink(shot, RECT{frame.left, int16_t(middle), frame.right, frame.bottom});
    EXPECT_GT(bottom, 0);
    EXPECT_LT(2 * top, bottom) << "top " << top << ", bottom " << bottom;
}

}  // namespace
