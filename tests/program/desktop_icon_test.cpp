// The desktop shows the program's own icon on its window.
#include "program_fixture.h"
#include "user/resource_lookup.h"

namespace {

using DesktopIcon = ProgramFixture;

TEST_F(DesktopIcon, the_main_window_carries_the_quorvane3_icon_with_its_transparency) {
    const ImageTemplate* art = user::find_image(ProgramResources().icons, "QUORVANE3");
    ASSERT_NE(art, nullptr);
    std::vector<bool> opaque;
    display::Pixmap expected = user::image_pixels(*art, &opaque);

    bool found = false;
    for (const auto& surface : robot.display().surfaces()) {
        if (surface.request.title != "Quorvane") continue;
        found = true;
        EXPECT_EQ(surface.icon.width, 32);
        EXPECT_EQ(surface.icon.height, 32);
        EXPECT_EQ(surface.icon.pixels, expected.pixels);
        EXPECT_EQ(surface.icon_opaque, opaque);
        // The picture has a shape: some pixels let the desktop show through.
        EXPECT_NE(std::count(opaque.begin(), opaque.end(), false), 0);
    }
    EXPECT_TRUE(found);
}

}  // namespace
