// The fonts over a run of the program. Reading fontconfig's configuration is the slowest part
// of starting, so the first frame uses the fonts chosen in the last run, realized as they were
// then where the font files are unchanged. Once it is shown, the faces open for the glyphs not
// kept, and fontconfig starts beside the program and checks the choices for the next run. (A
// font not chosen or realized before waits for them where it is first used.)
#pragma once

#include <thread>

namespace gdi {

class FontStartup {
public:
    // Takes up the fonts the last run remembered.
    FontStartup();
    ~FontStartup();
    FontStartup(const FontStartup&) = delete;
    FontStartup& operator=(const FontStartup&) = delete;

    // The first frame is on the screen.
    void first_frame_shown();
    // The program has ended: the fonts it used are kept for the next run, once fontconfig's
    // check is done.
    void keep_for_next_run();

private:
    std::thread fontconfig_;
};

}  // namespace gdi
