// Choosing a font file for a LOGFONT through fontconfig.
#pragma once

#include <windows.h>

#include <string>

namespace gdi {

struct FontRequest {
    std::string face;         // as the program named it
    bool bold = false;
    bool italic = false;
    bool fixed_pitch = false;  // a monospaced face is wanted
    BYTE family = FF_DONTCARE;  // FF_ROMAN, FF_SWISS, FF_MODERN...
};

struct FontFile {
    std::string path;
    int index = 0;
    bool bold = false;        // the face itself is bold (else boldness is synthesized)
    bool italic = false;      // the face itself slants
    bool monospaced = false;
    BYTE family = FF_SWISS;   // what the chosen face is, for tmPitchAndFamily

    bool operator==(const FontFile&) const = default;
};

// The best file installed for the request; an empty path when fontconfig finds none at all.
// A request keeps its answer for the rest of the run.
FontFile match_font(const FontRequest& request);

// From now on, answers are remembered in the file at `path` for later runs, and a request
// remembered there takes the remembered file without waiting for fontconfig.
void remember_font_choices(const std::string& path);
// Asks fontconfig again for every remembered request and keeps its answers for the next run.
void check_remembered_font_choices();

// Loads fontconfig's configuration once, and arranges for it to be given back at exit.
// False when fontconfig cannot start.
bool fontconfig_ready();

}  // namespace gdi
