// The fonts over a run: remembered or guessed, confirmed once the first frame is shown, kept.
#include "font_startup.h"

#include <malloc.h>

#include <utility>
#include <vector>

#include "font_cache.h"
#include "font_matching.h"
#include "freetype_library.h"
#include "realized_font.h"

namespace gdi {

FontStartup::FontStartup(const std::string& path, Post post, std::function<void()> repaint)
    : post_(std::move(post)), repaint_(std::move(repaint)) {
    // With nothing realized to draw from, the first frame needs FreeType: loaded beside the
    // display's opening, whose answers from the X server the start only waits for, it is
    // ready by the time the first text is measured. (A start with the fonts remembered starts
    // no thread: that costs more than reading the cache.)
    if (!remember_fonts(path)) freetype_ = std::thread([] { freetype(); });
    guess_default_faces(true);
}

FontStartup::~FontStartup() {
    if (freetype_.joinable()) freetype_.join();
    if (fontconfig_.joinable()) fontconfig_.join();
}

void FontStartup::keep_for_next_run() {
    if (fontconfig_.joinable()) fontconfig_.join();
    save_remembered_fonts();
}

void FontStartup::first_frame_shown() {
    guess_default_faces(false);
    fontconfig_ = std::thread([this] {
        fontconfig_ready();
        std::vector<FontCorrection> corrections = confirm_font_choices();
        // Back on the program's thread, a while after the frame: what would have taken the
        // processor from the frame's way to the screen is done now.
        post_([this, corrections = std::move(corrections)] {
            if (!corrections.empty()) {
                correct_font_choices(corrections);
                realize_fonts_again();
                repaint_();
            }
            save_remembered_fonts();
            // The fonts are chosen: fontconfig's configuration, its code and what it brought
            // go, and the memory they held goes back to the system, not only to malloc.
            if (release_fontconfig()) malloc_trim(0);
        });
    });
}

}  // namespace gdi
