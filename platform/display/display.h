// The one interface between the platform and a screen: top-level surfaces, input events, the
// clipboard, the bell and the lock keys. Implemented for X11 and for an in-memory screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry.h"
#include "pixmap.h"
#include "scale.h"

namespace display {

using SurfaceId = uint32_t;

enum class SurfaceKind {
    Main,    // a program's top-level window
    Dialog,  // a dialog or message box, transient for its owner
    Menu,    // a popup menu: no decoration, above everything
};

struct SurfaceSpec {
    SurfaceKind kind = SurfaceKind::Main;
    IRect frame;   // the window rectangle on the screen, frame and caption included
    IRect native;  // the part a window manager leaves to the program: frame less its decoration
    SurfaceId owner = 0;
    std::string title;  // Windows-1252
    std::string class_name;
    bool resizable = false;
    bool minimize_box = false;
    bool maximize_box = false;
};

// Modifier and lock bits of Event::modifiers and Display::lock_state().
enum : unsigned {
    MOD_SHIFT = 1,
    MOD_CONTROL = 2,
    MOD_ALT = 4,
    LOCK_CAPS = 8,
    LOCK_NUM = 16,
};

struct Event {
    enum class Type {
        KeyDown,       // key: virtual key; character: what it types (Windows-1252), 0 for none
        KeyUp,         // key
        Char,          // character typed without a key event of its own (input methods)
        ButtonDown,    // button 1 left, 2 middle, 3 right; x, y
        ButtonUp,      // button; x, y
        Motion,        // x, y
        Wheel,         // wheel in WHEEL_DELTA units, positive away from the user; x, y
        CloseRequest,  // the desktop asks the window to close
        Expose,        // rect (surface coordinates) must be presented again
        Configure,     // the desktop moved or resized the surface: rect is the new frame on the screen
        FocusIn,       // the surface got the keyboard
        FocusOut,      // the surface lost the keyboard
        Task,          // run task on the program's thread
    };
    Type type = Type::Task;
    SurfaceId surface = 0;
    int x = 0;  // pointer position relative to the surface's frame rectangle
    int y = 0;
    IRect rect;
    int key = 0;
    int character = 0;
    bool repeat = false;
    int button = 0;
    int wheel = 0;
    uint32_t time = 0;       // milliseconds, any origin
    unsigned modifiers = 0;  // MOD_* held and LOCK_* toggled at the time of the event
    std::function<void()> task;
};

class Display {
public:
    virtual ~Display() = default;

    // In logical pixels (scale.h).
    virtual int screen_width() = 0;
    virtual int screen_height() = 0;
    // Device pixels a logical pixel covers. Every place, size and rectangle between the
    // platform and the display is logical; only the pixels given to present() are the
    // device's, the frame's size times the scale.
    virtual Scale scale() { return {}; }

    virtual SurfaceId create_surface(const SurfaceSpec& request) = 0;
    virtual void destroy_surface(SurfaceId surface) = 0;
    virtual void show_surface(SurfaceId surface, bool visible) = 0;
    virtual void configure_surface(SurfaceId surface, const IRect& frame, const IRect& native) = 0;
    virtual void set_title(SurfaceId surface, const std::string& title) = 0;
    virtual void set_min_size(SurfaceId surface, int width, int height) = 0;  // frame size
    // A dialog that keeps the input from its owner while it is up; told before it is shown.
    virtual void set_modal(SurfaceId surface, bool modal) = 0;
    // The window's icon; `opaque` (one entry a pixel, row by row) marks what is not transparent.
    virtual void set_icon(SurfaceId surface, const Pixmap& icon, const std::vector<bool>& opaque) = 0;
    // Where the desktop has the surface now, asked afresh before something is placed by it (a
    // window manager may move a window without a word): its frame rectangle, or nothing where
    // the platform's own record is the only word.
    virtual std::optional<IRect> frame_on_screen(SurfaceId) { return std::nullopt; }
    virtual void activate_surface(SurfaceId surface) = 0;
    virtual void minimize_surface(SurfaceId surface) = 0;
    // Shows the pixels of `window` (the whole frame rectangle) inside `dirty` (surface coordinates).
    virtual void present(SurfaceId surface, const Pixmap& window, const IRect& dirty) = 0;
    // True when the desktop draws the frame and caption around each surface's native area
    // itself, so that the platform's pixels there are never shown.
    virtual bool frames_surfaces() = 0;

    // The next event; with wait, blocks until there is one. False when there is none, and
    // with wait false only when the display has gone (the program should then end).
    virtual bool next_event(Event& event, bool wait) = 0;
    // True once the screen has gone for good (the X server ended or cut the connection), as
    // opposed to a display shut down on purpose.
    virtual bool lost() { return false; }
    // Queues a task for the program's thread; safe from any thread.
    virtual void post_task(std::function<void()> task) = 0;

    virtual void beep() = 0;
    virtual unsigned lock_state() = 0;  // LOCK_CAPS and LOCK_NUM as toggled now
    virtual std::vector<int> keys_held() = 0;  // virtual keys held down now

    virtual bool clipboard_has_text() = 0;
    virtual std::string clipboard_text() = 0;  // Windows-1252
    virtual void set_clipboard_text(const std::string& text) = 0;
};

// The display the platform uses; installed by the process entry or by the robot.
Display& current();
bool installed();
void install(std::unique_ptr<Display> display);
void uninstall();

}  // namespace display
