// The faces installed on the system, as fontconfig lists them, in the names and terms of the
// program: what EnumFontFamilies reports.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace gdi {

struct InstalledFace {
    std::string family;     // Windows-1252
    std::string style;      // "Bold Italic"
    std::string full_name;  // "Liberation Sans Bold Italic"
    std::string path;       // the font file and the face's index in it
    int index = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool monospaced = false;
    int type = TRUETYPE_FONTTYPE;  // RASTER_FONTTYPE for the old platform's own faces
};

// Every outline face whose family Windows-1252 can spell within LF_FACESIZE - 1 characters,
// families in the order of their names, each family's styles from its regular one, by weight
// and slant; the old platform's own faces among them, as the faces that play them.
std::vector<InstalledFace> installed_faces();

}  // namespace gdi
