// The X11 display: its state, shared by the files that implement it (connection and event
// loop, surfaces, window manager properties, keyboard, clipboard).
#pragma once

// The platform's header comes before Xlib's, whose macros Expose, FocusIn and FocusOut would
// otherwise replace names in it.
#include "display/display.h"

namespace display::x11 {
inline constexpr Event::Type expose_event = Event::Type::Expose;
inline constexpr Event::Type focus_in_event = Event::Type::FocusIn;
inline constexpr Event::Type focus_out_event = Event::Type::FocusOut;
}  // namespace display::x11

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <array>
#include <bitset>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "image_sender.h"

namespace display::x11 {

struct Atoms {
    Atom wm_protocols, wm_delete_window, wm_transient_for, wm_name, wm_icon_name;
    Atom net_wm_name, net_wm_icon_name, net_wm_icon, net_wm_window_type, net_wm_window_type_normal;
    Atom net_wm_window_type_dialog, net_wm_window_type_popup_menu, net_active_window;
    Atom motif_wm_hints, utf8_string, string, text, targets, clipboard, incr, transfer;
    Atom timestamp, net_supporting_wm_check;
    Atom net_wm_state, net_wm_state_modal, net_wm_pid, net_wm_ping, net_frame_extents;
    Atom net_request_frame_extents;
};

// The set-up questions on their way to the server (x11_setup.cpp): their sequence numbers, 0
// once the answer is taken.
struct SetupQuestions {
    std::array<unsigned, 29> atoms{};  // one for each member of Atoms
    bool atoms_asked = false;
    unsigned modifier_map = 0;
    unsigned keyboard_map = 0;
    unsigned keys_held = 0;
    unsigned lock_state = 0;
    unsigned repeat = 0;  // that the server tells repeats from new presses
    unsigned window_manager = 0;  // the root's _NET_SUPPORTING_WM_CHECK, asked once the atoms are known
    int first_keycode = 8;
};

struct Surface {
    SurfaceId id = 0;
    SurfaceKind kind = SurfaceKind::Main;
    ::Window window = 0;
    XIC input_context = nullptr;
    IRect frame;   // as the platform knows it, logical pixels
    IRect native;  // the same for the native area
    IRect placed;  // where the native window is on the screen, physical pixels
    bool resizable = false;
    int min_width = 0;  // frame size, 0 for none
    int min_height = 0;
    bool presented = false;
    bool shown = false;  // mapped, or asked to be: the window manager keeps its state then
    bool modal = false;
    bool reparented = false;  // into a window manager's frame
    // The window manager's windows around it, innermost first: watched, for a window manager
    // may move them without a word to the window itself.
    std::vector<::Window> frames;
    // The window manager's frame around the native window, physical pixels a side (left, top,
    // right, bottom), once it tells.
    std::optional<IRect> frame_extents;
    // Places this side asked for that the server has not confirmed: their ConfigureNotify is
    // no news to the platform.
    struct Request {
        IRect placed;  // the native window, physical pixels
        IRect frame, native;  // the platform's rectangles then
    };
    std::deque<Request> requested;
    // The request that last asked the server where the window is: events made before it tell
    // an older place.
    unsigned long position_asked = 0;
};

class X11Display final : public Display {
public:
    X11Display(::Display* connection, Scale scale, std::function<void()> afterFirstFrame = {});
    ~X11Display() override;
    bool ready() const { return helper_window_ != 0 && wake_fd_ >= 0; }

    int screen_width() override;
    int screen_height() override;
    Scale scale() override { return scale_; }
    SurfaceId create_surface(const SurfaceSpec& request) override;
    void destroy_surface(SurfaceId surface) override;
    void show_surface(SurfaceId surface, bool visible) override;
    void configure_surface(SurfaceId surface, const IRect& frame, const IRect& native) override;
    std::optional<IRect> frame_on_screen(SurfaceId surface) override;
    void set_title(SurfaceId surface, const std::string& title) override;
    void set_min_size(SurfaceId surface, int width, int height) override;
    void set_modal(SurfaceId surface, bool modal) override;
    bool frames_surfaces() override { return true; }  // the window manager's work
    void set_icon(SurfaceId surface, const Pixmap& icon, const std::vector<bool>& opaque) override;
    void activate_surface(SurfaceId surface) override;
    void minimize_surface(SurfaceId surface) override;
    void present(SurfaceId surface, const Pixmap& window, const IRect& dirty) override;
    bool next_event(Event& event, bool wait) override;
    bool lost() override { return lost_; }
    void post_task(std::function<void()> task) override;
    void beep() override;
    unsigned lock_state() override;
    std::vector<int> keys_held() override;
    bool clipboard_has_text() override;
    std::string clipboard_text() override;
    void set_clipboard_text(const std::string& text) override;

private:
    // Connection and event loop (x11_display.cpp).
    bool take_queued(Event& event);
    void handle(XEvent& event);
    Surface* find(SurfaceId id);
    Surface* find_window(::Window window);
    Surface* find_framed(::Window frame);  // the surface inside that window manager's window
    void push(Event event) { pending_.push_back(std::move(event)); }
    // Waits until the connection has input or `milliseconds` pass (-1: no limit); also wakes
    // for posted tasks. False when the connection is lost.
    bool wait_for_input(int milliseconds);
    // MOD_* and LOCK_* of an X event's state; AltGr counts as Ctrl and Alt.
    unsigned modifiers_from_state(unsigned state) const;
    int logical(int physical) const;
    void handle_pointer(Surface& surface, XEvent& event);
    void handle_configure(Surface& surface, const XConfigureEvent& event);
    // The window is at `placed` on the screen (physical): the platform's rectangles follow.
    // True when they changed.
    bool follow_placement(Surface& surface, const IRect& placed);
    // Asks the server where the window is on the screen, through whatever frames a window
    // manager put around it; true when the platform's rectangles changed.
    bool ask_root_position(Surface& surface);
    void push_configure(const Surface& surface);
    void watch_frames(Surface& surface);
    void handle_expose(Surface& surface, const XExposeEvent& event);

    // Surfaces and their window manager properties (x11_surfaces.cpp, x11_window_properties.cpp).
    IRect physical(const IRect& logical) const;
    IRect placement(const Surface& surface, const IRect& native) const;  // where the X window goes
    void place(Surface& surface, const IRect& placed, bool move = true);  // `move` false: resized only
    // How far the native window sits off the platform's place, physical pixels (x11_window_manager.cpp).
    std::pair<int, int> frame_offset(const Surface& surface) const;
    void apply_size_hints(Surface& surface);
    void apply_motif_hints(Surface& surface, const SurfaceSpec& request);
    void apply_window_type(Surface& surface, const SurfaceSpec& request);
    void set_text_property(::Window window, Atom name, const std::string& cp1252);
    void apply_process_properties(Surface& surface);
    void apply_modal_state(Surface& surface);
    // The desktop's frame and ping (x11_window_manager.cpp).
    void read_frame_extents(Surface& surface);
    void answer_ping(const XClientMessageEvent& ping);
    bool window_manager_running();

    // Keyboard (x11_keyboard.cpp).
    void start_input_method();  // opens it and gives every surface its input context
    void create_input_context(Surface& surface);
    void handle_key(Surface& surface, XKeyEvent& event);
    // Whether a key press an input method server passed on is still held back for text the
    // server may commit after it, and more input is there or comes in a moment.
    bool text_may_follow_press();
    int virtual_key_for(XKeyEvent& event);
    std::string typed_text(Surface& surface, XKeyEvent& event);

    // Set-up (x11_setup.cpp): the questions go out without waiting, and an answer is taken the
    // first time it is needed.
    void ask_setup_questions();
    void ask_keyboard_maps();  // the modifier map and the keys' symbols, also after they change
    unsigned ask_lock_state();
    // Takes the answers of the set-up questions still on their way, waiting for any not yet here.
    void take_setup_answers();
    void take_keyboard_maps();
    void forget_setup_keyboard_state();
    KeySym base_keysym(int keycode) const;  // a key's first symbol, as the keyboard map has it
    // The window the root names as its window manager's (0 for none), when that was asked at
    // set-up and not taken yet.
    std::optional<::Window> take_window_manager_answer();

    // Clipboard (x11_clipboard.cpp).
    bool owns_clipboard();
    void answer_selection_request(const XSelectionRequestEvent& request);
    // Refused: the owner has no such form (another may do); Failed: no owner, or it was given up.
    enum class Transfer { Done, Refused, Failed };
    Transfer convert_clipboard(Atom target, std::string& data, Atom& type);
    bool read_incremental(Atom property, std::string& data, std::chrono::steady_clock::time_point give_up);
    bool await_owner(const std::function<bool(const XEvent&)>& wanted, XEvent& got,
                     std::chrono::steady_clock::time_point give_up);

    ::Display* connection_;
    int screen_;
    ::Window root_;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    Colormap colormap_ = 0;
    GC gc_ = nullptr;
    ImageSender sender_;
    Scale scale_;
    Atoms atoms_{};
    SetupQuestions setup_;
    xcb_connection_t* xcb_ = nullptr;  // Xlib's own connection, for questions without waiting
    int xkb_opcode_ = 0;               // the keyboard extension's request code, 0 without it
    int xkb_event_ = 0;
    std::vector<KeySym> base_keysyms_;  // from setup_.first_keycode on
    bool lost_ = false;
    ::Window helper_window_ = 0;  // owns the clipboard and receives its answers
    Time last_time_ = CurrentTime;
    Time clipboard_time_ = CurrentTime;  // when this program took the clipboard
    std::optional<IRect> dialog_extents_;  // the frame the window manager last gave a dialog

    SurfaceId next_id_ = 1;
    std::map<SurfaceId, std::unique_ptr<Surface>> surfaces_;
    std::deque<Event> pending_;

    int wake_fd_ = -1;
    std::mutex tasks_mutex_;
    std::deque<std::function<void()>> tasks_;

    bool first_frame_shown_ = false;
    std::function<void()> after_first_frame_;
    XIM input_method_ = nullptr;
    bool input_method_tried_ = false;
    bool input_method_server_ = false;  // the input method is a server that talks in messages
    // The last key press the server passed on is not handed on yet: where its events begin.
    bool holding_press_ = false;
    size_t held_press_at_ = 0;
    bool any_presented() const;
    unsigned num_lock_mask_ = 0;
    unsigned altgr_mask_ = 0;  // the modifiers AltGr holds (Mod5 in the usual keymaps)
    std::bitset<256> keys_down_;
    // The virtual key each key went down as: it goes up as the same, whatever changed meanwhile.
    std::array<int, 256> key_pressed_as_{};
    bool detectable_repeat_ = false;

    bool clipboard_owned_ = false;
    std::string clipboard_;  // Windows-1252, while clipboard_owned_
};

}  // namespace display::x11
