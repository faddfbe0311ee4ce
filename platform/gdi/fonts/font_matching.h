// Choosing a font file for a LOGFONT through fontconfig.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace gdi {

class FontChoices;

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

// The generic family's face for the request (serif, sans-serif or monospace), asked afresh:
// what a face that cannot be loaded gives way to.
FontFile fallback_font(const FontRequest& request);

// The faces of the old platform's raster fonts ("Tms Rmn", "Helv", "MS Sans Serif", "System",
// "Courier", "Terminal", and no name at all). They came in sizes chosen by height, each with
// its own width: a width asked of them is a most, not a stretch.
bool raster_face(const std::string& face);

// From now on a request remembered in `remembered` takes the remembered file without waiting
// for fontconfig, and, when `remembering`, fontconfig's answers are remembered there.
void remember_font_choices(FontChoices remembered, bool remembering);
// Runs `use` on what is remembered, with no choice made meanwhile.
void with_remembered_font_choices(const std::function<void(FontChoices&)>& use);
// While `guessing`, a request for one of the old platform's faces with nothing remembered takes
// the face's file where it is usually installed, without waiting for fontconfig.
void guess_default_faces(bool guessing);

// What fontconfig chooses for a request that this run answered otherwise.
struct FontCorrection {
    FontRequest request;
    FontFile file;
};
// Asks fontconfig again for every request answered so far and every one remembered, and
// remembers its answers; the requests this run answered otherwise. (Any thread.)
std::vector<FontCorrection> confirm_font_choices();
// Answers the requests as fontconfig does from now on.
void correct_font_choices(const std::vector<FontCorrection>& corrections);

// Loads fontconfig and starts its configuration where it is not started, and arranges for it
// to be given back at exit. False when fontconfig cannot start (it is not tried again).
bool fontconfig_ready();
// The same, and fontconfig stays for the rest of the run: for a user that keeps its patterns.
bool keep_fontconfig();
// Gives fontconfig's configuration back and unloads it, unless it is kept: what it holds is
// several hundred kilobytes that a run whose fonts are all chosen has no use for. A font
// chosen later starts it again. Only while no other thread asks it anything. True when it
// was let go.
bool release_fontconfig();

}  // namespace gdi
