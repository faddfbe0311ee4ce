// Renders the program's icon for the desktop's icon theme: at 32 pixels the QUORVANE3 icon
// resource itself; the larger sizes are drawn for their size, with more detail.
#include <resources.h>

#include <cstdio>
#include <string>

#include "display/pixmap.h"
#include "icon_drawing.h"
#include "res/resources.h"
#include "user/resource_lookup.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_icons OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    InstallResources(&ProgramResources());
    const ImageTemplate* icon = user::find_image(ProgramResources().icons, "QUORVANE3");
    if (!icon) {
        std::fprintf(stderr, "render_icons: no QUORVANE3 icon\n");
        return 1;
    }
    std::vector<bool> mask;
    display::Pixmap pixels = user::image_pixels(*icon, &mask);
    for (int i = 2; i < argc; ++i) {
        int size = std::stoi(argv[i]);
        display::Pixmap drawn = pixels;
        std::vector<bool> drawnMask = mask;
        if (size != icon->width) drawn = DrawLargeIcon(size, &drawnMask);
        std::string path = std::string(argv[1]) + "/quorvane-" + std::to_string(size) + ".png";
        if (!display::write_png(drawn, path, &drawnMask)) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
