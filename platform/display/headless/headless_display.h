// An in-memory screen: a complete display without a desktop. The robot feeds it input from
// another thread and looks at what the program presented.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "display/display.h"

namespace display {

class HeadlessDisplay : public Display {
public:
    HeadlessDisplay(int width, int height);

    // The display, called on the program's thread.
    int screen_width() override { return width_; }
    int screen_height() override { return height_; }
    Scale scale() override { return scale_; }
    SurfaceId create_surface(const SurfaceSpec& request) override;
    void destroy_surface(SurfaceId surface) override;
    void show_surface(SurfaceId surface, bool visible) override;
    void configure_surface(SurfaceId surface, const IRect& frame, const IRect& native) override;
    void set_title(SurfaceId surface, const std::string& title) override;
    void set_min_size(SurfaceId surface, int width, int height) override;
    void set_modal(SurfaceId surface, bool modal) override;
    void set_icon(SurfaceId surface, const Pixmap& icon, const std::vector<bool>& opaque) override;
    void activate_surface(SurfaceId surface) override;
    void minimize_surface(SurfaceId surface) override;
    void present(SurfaceId surface, const Pixmap& window, const IRect& dirty) override;
    bool frames_surfaces() override { return frames_surfaces_; }
    bool next_event(Event& event, bool wait) override;
    bool lost() override;
    void post_task(std::function<void()> task) override;
    void beep() override;
    unsigned lock_state() override;
    std::vector<int> keys_held() override;
    bool clipboard_has_text() override;
    std::string clipboard_text() override;
    void set_clipboard_text(const std::string& text) override;

    // The robot's side, safe from any thread.
    struct SurfaceState {
        SurfaceId id = 0;
        SurfaceSpec request;
        bool visible = false;
        bool minimized = false;
        int min_width = 0;
        int min_height = 0;
        bool modal = false;
        Pixmap pixels;  // what was presented, the size of the frame
        int presents = 0;
        Pixmap icon;
        std::vector<bool> icon_opaque;
    };
    void push(Event event);
    // Waits until the program waits for input with nothing queued; false on timeout.
    bool wait_idle(int timeoutMilliseconds);
    // The program has ended, or is asked to: waits return, next_event reports the display gone.
    void shut_down();
    // The screen goes away under the program, as a lost X connection does.
    void lose();
    std::vector<SurfaceState> surfaces();  // bottom to top; pixels at the device's resolution
    SurfaceId surface_at(int x, int y);   // the topmost visible one, 0 for none
    // Every visible surface composed on the desktop colour, in device pixels.
    Pixmap screen();
    int beeps();
    void set_locks(unsigned locks);       // LOCK_CAPS, LOCK_NUM
    void set_keys_held(std::vector<int> keys);  // held down before the program starts
    // Plays a desktop that draws frames and captions itself; before the program starts.
    void set_frames_surfaces(bool framed) { frames_surfaces_ = framed; }
    // Plays a screen of more dots an inch; before the program starts.
    void set_scale(Scale scale) { scale_ = scale; }
    void set_clipboard_from_outside(const std::string& text);

private:
    SurfaceState* find(SurfaceId id);
    void raise(SurfaceId id);

    bool frames_surfaces_ = false;  // by default the whole frame is the platform's to draw
    Scale scale_;
    int width_;
    int height_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Event> queue_;
    bool waiting_ = false;
    bool shut_down_ = false;
    bool lost_ = false;
    SurfaceId next_id_ = 1;
    std::map<SurfaceId, SurfaceState> surfaces_;
    std::vector<SurfaceId> order_;  // bottom to top
    SurfaceId focused_ = 0;
    int beeps_ = 0;
    unsigned locks_ = 0;
    std::vector<int> held_;
    bool clipboard_has_ = false;
    std::string clipboard_;
};

}  // namespace display
