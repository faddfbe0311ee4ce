// Where the labels land on the page: a label is four lines, six lines from the one before,
// and a label whose lines would pass the page's last line starts the next page.
#include "print_fixture.h"

namespace {

const std::vector<std::string> kLabel = {"Ada Lovelace", "12 St James's Square", "London", "SW1Y 4JH"};

struct Layout {
    const char* name;
    int page_height;
    int font_height;
    int leading;
    int copies;
    std::vector<int> labels_per_page;
};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class PageLayout : public PrintFixture, public ::testing::WithParamInterface<Layout> {};

TEST_P(PageLayout, labels_fill_each_page_down_to_its_line_count) {
    const Layout& c = GetParam();
    const int line = c.font_height + c.leading;
    store_and_select(kLabel);
    robot::use_test_printer(robot, c.page_height, c.font_height, c.leading, 7, c.copies == 0 ? 0 : -1);
    print(c.copies == 0 ? 1 : c.copies);

    std::vector<gdi::PrintJob> all = jobs();
    ASSERT_EQ(all.size(), 1u);
    const gdi::PrintJob& job = all[0];
    EXPECT_EQ(job.name, "Quorvane");
    ASSERT_EQ(job.pages.size(), c.labels_per_page.size());
    for (size_t p = 0; p < job.pages.size(); ++p) {
        const auto& texts = job.pages[p].texts;
        ASSERT_EQ(texts.size(), size_t(4 * c.labels_per_page[p])) << "page " << p + 1;
        for (size_t t = 0; t < texts.size(); ++t) {
            int label = int(t / 4), n = int(t % 4);
            EXPECT_EQ(texts[t].x, 7);
            EXPECT_EQ(texts[t].y, label * 6 * line + n * line) << "page " << p + 1 << " text " << t;
            EXPECT_EQ(texts[t].text, kLabel[size_t(n)]);
        }
    }
    EXPECT_EQ(job.newframe_results, std::vector<int>(c.labels_per_page.size(), 1));
    if (c.copies == 0) {
        // Nothing drawn: the job is dropped, and nobody is told.
        EXPECT_TRUE(job.cancelled && !job.delivered);
        EXPECT_FALSE(robot.message_box().found);
        EXPECT_EQ(robot.beeps(), 0);
    } else {
        EXPECT_TRUE(job.ended && job.delivered);
    }
    EXPECT_TRUE(robot.enabled(main_window()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageLayout,
    ::testing::Values(
        // 66 lines: eleven labels fill the page, and no empty page follows.
        Layout{"lines66", 660, 10, 0, 11, {11}},
        // 60 lines: ten labels a page, the tenth on lines 54 to 57.
        Layout{"lines60", 600, 8, 2, 11, {10, 1}},
        // 61 lines: the eleventh label would start on line 60, the page's last: it starts the next.
        Layout{"lines61", 610, 10, 0, 12, {10, 2}},
        // A5 at 300 units an inch in a 50-unit font: 49 lines, eight labels a page.
        Layout{"a5", 2480, 50, 0, 17, {8, 8, 1}},
        // Too short for one label: each page still takes one.
        Layout{"lines6", 60, 10, 0, 3, {1, 1, 1}},
        Layout{"lines2", 20, 10, 0, 2, {1, 1}},
        Layout{"lines0", 9, 10, 0, 2, {1, 1}},
        // One copy: one label at the top, ended by the last page end.
        Layout{"one_copy", 660, 10, 0, 1, {1}},
        // No copies: no page at all.
        Layout{"no_copies", 660, 10, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

using Printing = PrintFixture;

TEST_F(Printing, the_lower_of_two_records_with_the_same_first_line_prints) {
    type_label({"Same", "first record", "a", "b"});
    type_label({"Same", "second record", "c", "d"});
    double_click_item("Same");
    robot::use_test_printer(robot, 660, 10, 0, 7);
    print(1);
    std::vector<gdi::PrintJob> all = jobs();
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0].pages.at(0).texts.size(), 4u);
    EXPECT_EQ(all[0].pages[0].texts[1].text, "first record");
}

TEST_F(Printing, an_empty_line_is_drawn_with_length_zero_and_the_rest_keep_their_places) {
    store_and_select({"Grace Hopper", "", "Arlington", "Virginia"});
    robot::use_test_printer(robot, 660, 10, 0, 7);
    print(1);
    std::vector<gdi::PrintJob> all = jobs();
    ASSERT_EQ(all.size(), 1u);
    const auto& texts = all[0].pages.at(0).texts;
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].text, "");
    EXPECT_EQ(texts[1].y, 10);
    EXPECT_EQ(texts[2].text, "Arlington");
    EXPECT_EQ(texts[2].y, 20);
    EXPECT_EQ(texts[3].y, 30);
}

}  // namespace
