// A form field takes a whole line of ordinary address text, typed or pasted, on the small
// screen and the large one: the field font's face has the widths the field was laid out for.
#include <cstring>

#include "labels/labels.h"
#include "program_fixture.h"

namespace {

class WholeLine : public ProgramFixture, public ::testing::WithParamInterface<int> {
protected:
    WholeLine() : ProgramFixture(GetParam(), GetParam() * 3 / 4) {}

    std::string first_lines() {
        return robot.run([] {
            std::string lines;
            for (int i = 0; i < nRecords; ++i) lines += std::string(lpRecords[i].Line[0]) + '\n';
            return lines;
        });
    }
};

TEST_P(WholeLine, a_37_character_line_typed_or_pasted_into_field_1_is_stored_whole) {
    const char* lines[] = {"Apartment 12B, 4500 Riverside Parkway", "Mrs. Margaret Anderson-Whitfield, MBA",
                           "c/o Hoffmann & Partner, Postfach 1234", "Jean-Baptiste Lef\xE8vre, 17 rue du Four"};
    std::string expected;
    for (const char* line : lines) {
        ASSERT_EQ(std::strlen(line), 37u);
        type_label({line});
        expected += std::string(line) + '\n';
    }
    robot.set_clipboard(lines[0]);
    robot.click(field(0));
    robot.press('V', display::MOD_CONTROL);
    robot.press(VK_RETURN);
    EXPECT_EQ(first_lines(), expected + lines[0] + '\n');
}

INSTANTIATE_TEST_SUITE_P(Screens, WholeLine, ::testing::Values(640, 1024));

}  // namespace
