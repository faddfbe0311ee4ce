// Renders the program's icons for the desktop's icon theme: the application's at each size (at
// 32 pixels the QUORVANE3 icon resource itself, the others drawn for their size, with more
// detail) and scalable, and the label file's the same way.
#include <resources.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "display/pixmap.h"
#include "icon_drawing.h"
#include "res/resources.h"
#include "user/resource_lookup.h"

namespace {

// The size the scalable pictures are drawn at, in units of their own.
constexpr int scalable_size = 128;

bool WritePng(const display::Pixmap& pixels, const std::vector<bool>& opaque, const std::string& path) {
    if (display::write_png(pixels, path, &opaque)) return true;
    std::fprintf(stderr, "render_icons: cannot write %s\n", path.c_str());
    return false;
}

bool WriteSvg(const std::vector<IconShape>& shapes, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << IconSvg(shapes, scalable_size);
    if (out.flush()) return true;
    std::fprintf(stderr, "render_icons: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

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
    std::string folder = argv[1];
    for (int i = 2; i < argc; ++i) {
        int size = std::stoi(argv[i]);
        std::vector<bool> opaque;
        display::Pixmap drawn = size == icon->width ? user::image_pixels(*icon, &opaque)
                                                    : DrawIcon(ApplicationIcon(size), size, &opaque);
        if (!WritePng(drawn, opaque, folder + "/quorvane-" + std::to_string(size) + ".png")) return 1;
        display::Pixmap file = DrawIcon(LabelFileIcon(size), size, &opaque);
        if (!WritePng(file, opaque, folder + "/application-x-quorvane-labels-" + std::to_string(size) + ".png"))
            return 1;
    }
    if (!WriteSvg(ApplicationIcon(scalable_size), folder + "/quorvane.svg")) return 1;
    if (!WriteSvg(LabelFileIcon(scalable_size), folder + "/application-x-quorvane-labels.svg")) return 1;
    return 0;
}
