/*
 * Keeps a window system in memory: surfaces by id, their stacking order, the focus, an event queue
 * and a clipboard. The program's thread changes surfaces, presents pixels and takes events with
 * next_event, while another thread pushes input, waits in wait_idle and reads back the result.
 * State shared by the two is guarded by mutex_; find and raise do not lock and need a caller that
 * holds it. The one condition variable works both ways: push and the shut-down calls wake
 * next_event, and next_event wakes wait_idle when it runs out of events.
 */
#include "headless_display.h"

#include <algorithm>
#include <chrono>

namespace display {

HeadlessDisplay::HeadlessDisplay(int width, int height) : width_(width), height_(height) {}

// The pointer refers into the map, so use it only while the lock is held; another thread could
// erase the surface afterwards.
HeadlessDisplay::SurfaceState* HeadlessDisplay::find(SurfaceId id) {
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : &it->second;
}

void HeadlessDisplay::raise(SurfaceId id) {
    // Removing the id first keeps it in the list once: raising 1 in 1, 2, 3 gives 2, 3, 1.
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    order_.push_back(id);
}

SurfaceId HeadlessDisplay::create_surface(const SurfaceSpec& request) {
    std::lock_guard lock(mutex_);
    // Ids count up from 1, which leaves 0 free to mean no surface.
    SurfaceId id = next_id_++;
    SurfaceState s;
    s.id = id;
    s.request = request;
    // At least one pixel each way, even for an empty frame. At a scale of 3/2 a frame 101 wide
    // gets 151 pixels.
    s.pixels = Pixmap(std::max(1, scale_.device(request.frame.width())), std::max(1, scale_.device(request.frame.height())));
    surfaces_[id] = std::move(s);
    order_.push_back(id);
    return id;
}

void HeadlessDisplay::destroy_surface(SurfaceId surface) {
    std::lock_guard lock(mutex_);
    surfaces_.erase(surface);
    // The order must lose the id together with the map: surfaces() and screen() look ids up with
    // operator[], which would create a blank surface for a stale one.
    order_.erase(std::remove(order_.begin(), order_.end(), surface), order_.end());
    if (focused_ == surface) focused_ = 0;
}

void HeadlessDisplay::show_surface(SurfaceId surface, bool visible) {
    std::lock_guard lock(mutex_);
    SurfaceState* s = find(surface);
    if (!s) return;
    s->visible = visible;
    // Showing also restores, raises and focuses. Hiding leaves the place in the stack alone and
    // gives the focus to nobody.
    if (visible) {
        s->minimized = false;
        raise(surface);
        focused_ = surface;
    } else if (focused_ == surface) {
        focused_ = 0;
    }
}

void HeadlessDisplay::configure_surface(SurfaceId surface, const IRect& frame, const IRect& native) {
    std::lock_guard lock(mutex_);
    SurfaceState* s = find(surface);
    if (!s) return;
    s->request.frame = frame;
    s->request.native = native;
    // The size comes from the frame's width and height, not from its scaled edges, so a mere move
    // never changes the pixel size through rounding.
    int width = std::max(1, scale_.device(frame.width())), height = std::max(1, scale_.device(frame.height()));
    if (s->pixels.width != width || s->pixels.height != height) s->pixels.resize(width, height);
}

void HeadlessDisplay::set_title(SurfaceId surface, const std::string& title) {
    std::lock_guard lock(mutex_);
    if (SurfaceState* s = find(surface)) s->request.title = title;
}

void HeadlessDisplay::set_min_size(SurfaceId surface, int width, int height) {
    std::lock_guard lock(mutex_);
    if (SurfaceState* s = find(surface)) {
        s->min_width = width;
        s->min_height = height;
    }
}

void HeadlessDisplay::set_modal(SurfaceId surface, bool modal) {
    std::lock_guard lock(mutex_);
    if (SurfaceState* s = find(surface)) s->modal = modal;
}

void HeadlessDisplay::set_icon(SurfaceId surface, const Pixmap& icon, const std::vector<bool>& opaque) {
    std::lock_guard lock(mutex_);
    if (SurfaceState* s = find(surface)) {
        s->icon = icon;
        s->icon_opaque = opaque;
    }
}

void HeadlessDisplay::activate_surface(SurfaceId surface) {
    std::lock_guard lock(mutex_);
    if (find(surface)) {
        raise(surface);
        focused_ = surface;
    }
}

void HeadlessDisplay::minimize_surface(SurfaceId surface) {
    std::lock_guard lock(mutex_);
    if (SurfaceState* s = find(surface)) s->minimized = true;
}

void HeadlessDisplay::present(SurfaceId surface, const Pixmap& window, const IRect& dirty) {
    std::lock_guard lock(mutex_);
    SurfaceState* s = find(surface);
    if (!s) return;
    // Follows the size of the presented pixmap, so that the rows copied below have the same layout
    // on both sides.
    if (s->pixels.width != window.width || s->pixels.height != window.height)
        s->pixels.resize(window.width, window.height);
    ++s->presents;
    // The dirty rectangle is logical and the pixmaps are in device pixels: at 3/2, columns 1 to 3
    // (right edge 3) become device columns 1 up to 4. Pixels outside it keep what was presented
    // before.
    IRect r = scale_.device(dirty).intersect({0, 0, window.width, window.height});
    for (int y = r.top; y < r.bottom; ++y)
        std::copy(window.row(y) + r.left, window.row(y) + r.right, s->pixels.row(y) + r.left);
}

bool HeadlessDisplay::next_event(Event& event, bool wait) {
    std::unique_lock lock(mutex_);
    if (queue_.empty() && wait) {
        // Set under the lock and announced before sleeping, so that wait_idle can see that the
        // program has handled everything it was given.
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !queue_.empty() || shut_down_; });
        waiting_ = false;
    }
    // Still empty here means that the caller did not want to wait or that the display is shut
    // down. Events queued before a shutdown are delivered first, and only then does the call
    // return false.
    if (queue_.empty()) return false;
    event = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

void HeadlessDisplay::post_task(std::function<void()> task) {
    Event e;
    e.type = Event::Type::Task;
    e.task = std::move(task);
    // push takes the lock itself; holding it here would deadlock, as the mutex is not recursive.
    // The task is not run here but takes its turn in the queue.
    push(std::move(e));
}

void HeadlessDisplay::beep() {
    std::lock_guard lock(mutex_);
    ++beeps_;
}

std::vector<int> HeadlessDisplay::keys_held() {
    std::lock_guard lock(mutex_);
    return held_;
}

void HeadlessDisplay::set_keys_held(std::vector<int> keys) {
    std::lock_guard lock(mutex_);
    held_ = std::move(keys);
}

unsigned HeadlessDisplay::lock_state() {
    std::lock_guard lock(mutex_);
    return locks_;
}

bool HeadlessDisplay::clipboard_has_text() {
    std::lock_guard lock(mutex_);
    return clipboard_has_;
}

std::string HeadlessDisplay::clipboard_text() {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

void HeadlessDisplay::set_clipboard_text(const std::string& text) {
    std::lock_guard lock(mutex_);
    clipboard_ = text;
    clipboard_has_ = true;
}

void HeadlessDisplay::push(Event event) {
    std::lock_guard lock(mutex_);
    if (event.type == Event::Type::KeyDown || event.type == Event::Type::KeyUp) {
        // Keys go where the keyboard is; the lock keys change state as they are pressed.
        if (!event.surface) event.surface = focused_;
        // The modifiers are taken before the toggle, so the press of a lock key carries the old
        // state and the next key the new one. Repeats and releases do not toggle, and a second
        // press switches the lock off again.
        event.modifiers |= locks_;
        if (event.type == Event::Type::KeyDown && !event.repeat) {
            if (event.key == 0x14) locks_ ^= LOCK_CAPS;
            if (event.key == 0x90) locks_ ^= LOCK_NUM;
        }
    } else if (event.type == Event::Type::ButtonDown || event.type == Event::Type::ButtonUp ||
               event.type == Event::Type::Motion || event.type == Event::Type::Wheel) {
        event.modifiers |= locks_;
        // Focus moves when the press is pushed, not when the program reads it, so a key pushed
        // right after a click already goes to the clicked surface.
        if (event.type == Event::Type::ButtonDown && event.surface) {
            raise(event.surface);
            focused_ = event.surface;
        }
    }
    queue_.push_back(std::move(event));
    // Both kinds of waiter share changed_; waking just one could pick wait_idle and leave
    // next_event asleep.
    changed_.notify_all();
}

bool HeadlessDisplay::wait_idle(int timeoutMilliseconds) {
    std::unique_lock lock(mutex_);
    // waiting_ alone is not enough: after a push it stays true until the program's thread wakes,
    // and the non-empty queue shows that work is pending. A shutdown also counts as idle, so the
    // result is true then.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds),
                             [&] { return (waiting_ && queue_.empty()) || shut_down_; });
}

void HeadlessDisplay::shut_down() {
    std::lock_guard lock(mutex_);
    shut_down_ = true;
    changed_.notify_all();
}

void HeadlessDisplay::lose() {
    std::lock_guard lock(mutex_);
    // Set under the same lock as shut_down_, so a next_event that returns false because of this
    // finds lost() already true.
    lost_ = true;
    shut_down_ = true;
    changed_.notify_all();
}

bool HeadlessDisplay::lost() {
    std::lock_guard lock(mutex_);
    return lost_;
}

std::vector<HeadlessDisplay::SurfaceState> HeadlessDisplay::surfaces() {
    std::lock_guard lock(mutex_);
    std::vector<SurfaceState> out;
    // Copies, pixels included, so the caller can examine them while the program goes on drawing.
    for (SurfaceId id : order_) out.push_back(surfaces_[id]);
    return out;
}

SurfaceId HeadlessDisplay::surface_at(int x, int y) {
    std::lock_guard lock(mutex_);
    // Walks from the top of the stack down. The position is in logical pixels, like the frames.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const SurfaceState& s = surfaces_[*it];
        if (s.visible && !s.minimized && s.request.frame.contains(x, y)) return *it;
    }
    return 0;
}

Pixmap HeadlessDisplay::screen() {
    std::lock_guard lock(mutex_);
    int width = scale_.device(width_), height = scale_.device(height_);
    Pixmap out(width, height, 0x008080);
    // Painted bottom to top, so that higher surfaces cover lower ones.
    for (SurfaceId id : order_) {
        const SurfaceState& s = surfaces_[id];
        if (!s.visible || s.minimized) continue;
        IRect f = scale_.device(s.request.frame);
        // The surface's rows, cut to the screen, a row at a time.
        int left = std::max(0, f.left), right = std::min(width, f.left + s.pixels.width);
        int top = std::max(0, f.top), bottom = std::min(height, f.top + s.pixels.height);
        // A surface 100 wide at left -10 gives left 0 and right 90, so its columns 10 to 99 are
        // copied. One wholly beyond a side gives left >= right and is skipped, since std::copy
        // must not get a reversed range.
        for (int y = top; y < bottom && left < right; ++y)
            std::copy(s.pixels.row(y - f.top) + (left - f.left), s.pixels.row(y - f.top) + (right - f.left),
                      out.row(y) + left);
    }
    return out;
}

int HeadlessDisplay::beeps() {
    std::lock_guard lock(mutex_);
    return beeps_;
}

void HeadlessDisplay::set_locks(unsigned locks) {
    std::lock_guard lock(mutex_);
    locks_ = locks;
}

// Takes no lock of its own, because set_clipboard_text does.
void HeadlessDisplay::set_clipboard_from_outside(const std::string& text) { set_clipboard_text(text); }

}  // namespace display
