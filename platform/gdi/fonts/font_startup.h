// The fonts over a run of the program. Reading fontconfig's configuration is the slowest part
// of starting, so the first frame uses the fonts chosen in the last run, realized as they were
// then where the font files are unchanged; with nothing remembered, the old platform's faces
// are taken from where they are usually installed. Once the frame is shown, fontconfig starts
// beside the program and checks every choice: where it chooses otherwise, the fonts are chosen
// again and the windows painted again. Then the cache is written and fontconfig is let go. A
// font realized from its snapshot opens its face (and loads FreeType) only when it first draws
// a glyph not kept: a run that types only what earlier runs drew never loads either library
// for long. (A font neither remembered nor one of those faces waits for fontconfig where it is
// first used.)
#pragma once

#include <functional>
#include <string>
#include <thread>

namespace gdi {

class FontStartup {
public:
    using Post = std::function<void(std::function<void()>)>;
    // Takes up the fonts remembered in the cache file at `path` (none when it is empty); with
    // nothing realized there, FreeType is loaded on a thread of its own while the display opens.
    // `post` hands a task to the program's thread from another thread; `repaint` paints every
    // window again.
    FontStartup(const std::string& path, Post post, std::function<void()> repaint);
    ~FontStartup();
    FontStartup(const FontStartup&) = delete;
    FontStartup& operator=(const FontStartup&) = delete;

    // The first frame is on the screen.
    void first_frame_shown();
    // The program has ended: the fonts it used are kept for the next run, once fontconfig's
    // check is done.
    void keep_for_next_run();

private:
    Post post_;
    std::function<void()> repaint_;
    std::thread freetype_;
    std::thread fontconfig_;
};

}  // namespace gdi
