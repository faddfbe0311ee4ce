// The main window's children and the painted label form, on the worked example: cxChar 7,
// cyLine 16, icons 32 high and a client area of 412 x 300.
#include "program_fixture.h"

namespace {

constexpr uint32_t Black = 0x000000;
constexpr uint32_t LightGrey = 0xC0C0C0;
constexpr uint32_t White = 0xFFFFFF;

// Gives every test a client area of exactly 412 x 300, the size for which the expected coordinates
// hold.
class Layout : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        hwnd = main_window();
        RECT w = robot.window_rect(hwnd), c = robot.client_rect(hwnd);
        // MoveWindow takes the outer size, so dx and dy measure what the frame, caption and menu
        // add to the client area.
        int dx = (w.right - w.left) - c.right, dy = (w.bottom - w.top) - c.bottom;
        robot.run([this, w, dx, dy] { return MoveWindow(hwnd, w.left, w.top, 412 + dx, 300 + dy, TRUE); });
        robot.idle();
        // Taken after the move, because placed() and the pixel checks count from the client area's
        // corner on the screen.
        origin = robot.client_to_screen(hwnd, 0, 0);
    }

    // A child's rectangle in the main window's client coordinates.
    RECT placed(HWND child) {
        RECT r = robot.window_rect(child);
        // The result holds a width and a height in right and bottom, not edges; expect_placed()
        // reads them that way.
        return {int16_t(r.left - origin.x), int16_t(r.top - origin.y), int16_t(r.right - r.left),
                int16_t(r.bottom - r.top)};
    }

    HWND hwnd;
    POINT origin;
};

// Takes a rectangle from placed(), whose right and bottom are sizes. With an ordinary RECT the
// last two checks would compare edges with sizes.
void expect_placed(RECT r, int x, int y, int width, int height, const char* what) {
    EXPECT_EQ(r.left, x) << what;
    EXPECT_EQ(r.top, y) << what;
    EXPECT_EQ(r.right, width) << what;   // width
    EXPECT_EQ(r.bottom, height) << what; // height
}

TEST_F(Layout, the_children_sit_where_the_worked_example_puts_them) {
    // If the client area came out at another size, every number below would be off, so the test
    // stops here.
    ASSERT_EQ(robot.client_rect(hwnd).right, 412);
    ASSERT_EQ(robot.client_rect(hwnd).bottom, 300);
    expect_placed(placed(toolbar()), 0, 0, 412, 32, "tool bar");
    // The status bar sits on the bottom edge: 300 - 24 = 276.
    expect_placed(placed(statbar()), 0, 276, 412, 24, "status bar");
    // The list is centred: (412 - 280) / 2 = 66.
    expect_placed(placed(list()), 66, 176, 280, 96, "label list");
    // The fields are 24 apart, with tops at 65, 89, 113 and 137. The last one ends at 157, inside
    // the panel that ends at 160.
    for (int i = 0; i < 4; ++i) expect_placed(placed(field(i)), 69, 65 + 24 * i, 266, 20, "field");
    // The list has an id of its own, while the fields use their index, 0 to 3, as their id.
    EXPECT_EQ(robot.run([] { return GetWindowWord(hwndList, GWW_ID); }), IDC_LABEL_LIST);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(robot.run([i] { return GetWindowWord(hwndFields[i], GWW_ID); }), i);
}

TEST_F(Layout, only_the_bars_follow_the_window_and_the_form_stays_centred) {
    RECT w = robot.window_rect(hwnd);
    // Growing the outer size by 100 and 40 grows the client area by as much, to 512 x 340. The
    // centred parts move right by half of 100, from 66 to 116 and from 69 to 119, and keep their
    // tops; the status bar moves down from 276 to 316.
    robot.run([this, w] { return MoveWindow(hwnd, w.left, w.top, w.right - w.left + 100, w.bottom - w.top + 40, TRUE); });
    expect_placed(placed(toolbar()), 0, 0, 512, 32, "tool bar");
    expect_placed(placed(statbar()), 0, 316, 512, 24, "status bar");
    expect_placed(placed(list()), 116, 176, 280, 96, "label list");
    expect_placed(placed(field(2)), 119, 113, 266, 20, "field 2");
}

TEST_F(Layout, the_label_form_is_painted_with_the_example_edges) {
    display::Pixmap shot = robot.screenshot();
    // The screenshot is in screen coordinates, so client coordinates are shifted by the origin.
    auto at = [&](int x, int y) { return shot.at(origin.x + x, origin.y + y); };

    // Body from (38, 48) to (374, 288), right and bottom excluded, light grey inside.
    EXPECT_EQ(at(38, 120), Black);
    // Each edge is checked as a pair, the last pixel on the line and the one just outside it, so a
    // shift by a single pixel shows.
    EXPECT_EQ(at(37, 120), White);
    EXPECT_EQ(at(373, 120), Black);
    EXPECT_EQ(at(374, 120), White);
    EXPECT_EQ(at(200, 48), Black);
    EXPECT_EQ(at(200, 47), White);
    EXPECT_EQ(at(38, 270), Black);  // its bottom lies under the status bar
    EXPECT_EQ(at(40, 50), LightGrey);

    // Panel from (66, 64) to (346, 160), white inside; the fields lie on it.
    EXPECT_EQ(at(66, 100), Black);
    EXPECT_EQ(at(65, 100), LightGrey);
    EXPECT_EQ(at(345, 100), Black);
    EXPECT_EQ(at(346, 100), LightGrey);
    EXPECT_EQ(at(67, 64), Black);
    EXPECT_EQ(at(67, 63), LightGrey);
    EXPECT_EQ(at(67, 159), Black);
    EXPECT_EQ(at(67, 160), LightGrey);
    EXPECT_EQ(at(67, 65), White);

    // Holes: circles in boxes x 45-58 and 353-366, 14 high from y 80, 136, 192 and 248.
    for (int top : {80, 136, 192, 248}) {
        for (int left : {45, 353}) {
            // The extremes of the circle lie halfway along each side of its box. For left 45 and
            // top 80 that is column 52 at y 80 and 93, and row 87 at x 45 and 58.
            int mid = left + 7, middle = top + 7;
            EXPECT_EQ(at(mid, top), Black) << left << "," << top;
            EXPECT_EQ(at(mid, top - 1), LightGrey) << left << "," << top;
            EXPECT_EQ(at(mid, top + 13), Black) << left << "," << top;
            EXPECT_EQ(at(mid, top + 14), LightGrey) << left << "," << top;
            EXPECT_EQ(at(left, middle), Black) << left << "," << top;
            EXPECT_EQ(at(left - 1, middle), LightGrey) << left << "," << top;
            EXPECT_EQ(at(left + 13, middle), Black) << left << "," << top;
            EXPECT_EQ(at(left + 14, middle), LightGrey) << left << "," << top;
            EXPECT_EQ(at(mid, middle), White) << left << "," << top;
        }
    }

    // The list's frame runs from (65, 175) to (346, 275), both ends drawn.
    for (int x : {65, 200, 346}) {
        EXPECT_EQ(at(x, 175), Black) << x;
        EXPECT_EQ(at(x, 275), Black) << x;
    }
    for (int y : {175, 230, 275}) {
        EXPECT_EQ(at(65, y), Black) << y;
        EXPECT_EQ(at(346, y), Black) << y;
    }
    EXPECT_EQ(at(64, 230), LightGrey);
    EXPECT_EQ(at(347, 230), LightGrey);
    EXPECT_EQ(at(200, 174), LightGrey);
    EXPECT_EQ(at(200, 273), LightGrey);  // between the list and its frame
}

}  // namespace
