// The fonts over a run: the first frame is drawn with the remembered face, and once fontconfig
// has checked it after that frame, a face it chooses otherwise replaces it and the windows are
// painted again.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

#include "../../temp_folder.h"
#include "canvas.h"
#include "gdi/fonts/font_cache.h"
#include "gdi/fonts/font_matching.h"
#include "gdi/fonts/fontconfig_library.h"
#include "gdi/printer/cairo_library.h"
#include "gdi/fonts/font_startup.h"

namespace {

// Tasks handed over from fontconfig's thread, run here when the test says.
class TaskQueue {
public:
    void post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        posted_.notify_all();
    }
    bool run_one(std::chrono::seconds patience) {
        std::unique_lock lock(mutex_);
        if (!posted_.wait_for(lock, patience, [&] { return !tasks_.empty(); })) return false;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.erase(tasks_.begin());
        lock.unlock();
        task();
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<std::function<void()>> tasks_;
};

int width_in_helv(const char* text) {
    Canvas canvas(10, 10);
    LOGFONT logfont{};
    logfont.lfHeight = 16;
    logfont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(logfont.lfFaceName, "Helv");
    HFONT font = CreateFontIndirect(&logfont);
    HFONT old = HFONT(SelectObject(canvas.dc, font));
    int width = LOWORD(GetTextExtent(canvas.dc, text, int(std::strlen(text))));
    SelectObject(canvas.dc, old);
    DeleteObject(font);
    return width;
}

TEST(FontStartup, a_remembered_face_fontconfig_chooses_otherwise_is_replaced_and_the_windows_painted_again) {
    TempFolder folder;
    std::string cachePath = folder.at("fonts");
    gdi::FontRequest helv;
    helv.face = "Helv";
    helv.family = FF_SWISS;
    gdi::FontFile dejavu;
    dejavu.path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    {
        gdi::FontChoices choices;
        choices.learn(helv, dejavu);
        ASSERT_TRUE(gdi::write_font_cache(cachePath, choices, gdi::FontSnapshots(), ""));
    }
    const char text[] = "Labels for Quorvane";
    int repaints = 0;
    TaskQueue queue;
    gdi::FontStartup fonts(
        cachePath, [&](std::function<void()> task) { queue.post(std::move(task)); }, [&] { ++repaints; });
    ASSERT_EQ(gdi::match_font(helv), dejavu);
    int inDejavu = width_in_helv(text);

    fonts.first_frame_shown();
    ASSERT_TRUE(queue.run_one(std::chrono::seconds(20))) << "fontconfig's check hands nothing back";
    EXPECT_EQ(repaints, 1);
    gdi::FontFile chosen = gdi::match_font(helv);
    EXPECT_EQ(chosen.path, "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
    EXPECT_NE(width_in_helv(text), inDejavu) << "the text is measured in the new face";

    fonts.keep_for_next_run();
    gdi::FontChoices next;
    gdi::FontSnapshots snapshots;
    gdi::read_font_cache(cachePath, next, snapshots);
    EXPECT_EQ(next.recall(helv), chosen);
}

// A damaged cache counts for nothing: the first frame takes the usual face from its place, and
// the file is written anew once fontconfig has confirmed it.
TEST(FontStartup, a_damaged_cache_is_taken_for_none_and_written_anew) {
    TempFolder folder;
    std::string cachePath = folder.file("fonts", std::string("QVFONTS3\xff\xff\xff\x7f", 12));
    TaskQueue queue;
    gdi::FontStartup fonts(
        cachePath, [&](std::function<void()> task) { queue.post(std::move(task)); }, [] {});
    gdi::FontRequest helv;
    helv.face = "Helv";
    helv.family = FF_SWISS;
    gdi::FontFile guessed = gdi::match_font(helv);
    EXPECT_EQ(guessed.path, "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
    EXPECT_GT(width_in_helv("Labels"), 0);

    fonts.first_frame_shown();
    ASSERT_TRUE(queue.run_one(std::chrono::seconds(20)));
    fonts.keep_for_next_run();
    gdi::FontChoices next;
    gdi::FontSnapshots snapshots;
    gdi::read_font_cache(cachePath, next, snapshots);
    EXPECT_EQ(next.recall(helv), guessed);
}

// Once the start's choices are confirmed fontconfig is let go, and a font first asked for after
// that starts it again: it is still chosen by fontconfig, not guessed or left without a face.
TEST(FontStartup, fontconfig_is_let_go_after_the_check_and_started_again_for_a_font_asked_later) {
    TempFolder folder;
    TaskQueue queue;
    gdi::FontStartup fonts(
        folder.at("fonts"), [&](std::function<void()> task) { queue.post(std::move(task)); }, [] {});
    EXPECT_GT(width_in_helv("Labels"), 0);
    fonts.first_frame_shown();
    ASSERT_TRUE(queue.run_one(std::chrono::seconds(20)));
    EXPECT_EQ(gdi::fontconfig(), nullptr) << "fontconfig is still loaded";

    gdi::FontRequest mono;
    mono.face = "Courier";
    mono.fixed_pitch = true;
    mono.bold = true;
    gdi::FontFile file = gdi::match_font(mono);
    EXPECT_EQ(file.path, "/usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf");
    EXPECT_NE(gdi::fontconfig(), nullptr);
    fonts.keep_for_next_run();
}

// Cairo's font caches hold fontconfig's patterns: once printing has loaded cairo, fontconfig
// stays.
TEST(FontStartup, fontconfig_stays_once_cairo_is_loaded) {
    ASSERT_NE(gdi::cairo(), nullptr);
    EXPECT_FALSE(gdi::release_fontconfig());
    EXPECT_NE(gdi::fontconfig(), nullptr);
}

}  // namespace
