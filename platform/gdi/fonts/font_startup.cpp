// The fonts over a run: remembered, completed once the first frame is shown, kept.
#include "font_startup.h"

#include "font_choices.h"
#include "font_matching.h"
#include "font_snapshots.h"
#include "realized_font.h"

namespace gdi {

FontStartup::FontStartup() {
    remember_font_choices(font_choices_path());
    remember_font_snapshots(font_snapshots_path());
}

FontStartup::~FontStartup() {
    if (fontconfig_.joinable()) fontconfig_.join();
}

void FontStartup::keep_for_next_run() {
    if (fontconfig_.joinable()) fontconfig_.join();
    save_font_snapshots();
}

void FontStartup::first_frame_shown() {
    open_font_faces();
    save_font_snapshots();
    fontconfig_ = std::thread([] {
        fontconfig_ready();
        check_remembered_font_choices();
    });
}

}  // namespace gdi
