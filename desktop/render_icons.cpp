// Renders the program's icon for the desktop's icon theme: the QUORVANE3 icon resource scaled
// by whole factors, each pixel a square block, so that it stays sharp.
#include <resources.h>

#include <cstdio>
#include <string>

#include "display/pixmap.h"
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
        int factor = size / icon->width;
        if (factor < 1 || factor * icon->width != size) {
            std::fprintf(stderr, "render_icons: %d is not a multiple of %d\n", size, icon->width);
            return 2;
        }
        display::Pixmap big(size, size);
        std::vector<bool> bigMask(size_t(size) * size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                big.set(x, y, pixels.at(x / factor, y / factor));
                bigMask[size_t(y) * size + x] = mask[size_t(y / factor) * icon->width + x / factor];
            }
        std::string path = std::string(argv[1]) + "/quorvane-" + std::to_string(size) + ".png";
        if (!display::write_png(big, path, &bigMask)) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
