// The GDI objects (pens, brushes, fonts, bitmaps and device contexts) and the one handle table
// that names them all. Handles start at 0x40: smaller values name system colours where a class
// background brush is expected.
#pragma once

#include <windows.h>

#include <memory>

#include "picture_scaling.h"

#include <memory>
#include <string>

#include "display/pixmap.h"
#include "kernel/handle_table.h"

namespace gdi {

enum class ObjectKind { Pen, Brush, Font, Bitmap, DeviceContext };

struct Object {
    explicit Object(ObjectKind k) : kind(k) {}
    virtual ~Object() = default;
    ObjectKind kind;
    bool stock = false;  // permanent: never deleted, not counted
    int selections = 0;  // device contexts it is selected into
};

// Colour references carry palette flags in their high byte; only the RGB part is drawn.
inline COLORREF plain_color(COLORREF color) { return color & 0x00FFFFFF; }

struct Pen : Object {
    Pen() : Object(ObjectKind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct Brush : Object {
    Brush() : Object(ObjectKind::Brush) {}
    bool hollow = false;
    COLORREF color = 0;
};

class RealizedFont;

// Fonts that follow the screen rather than their LOGFONT.
enum class FontRole { Plain, System, SystemFixed };

struct Font : Object {
    Font() : Object(ObjectKind::Font) {}
    LOGFONT logfont{};
    FontRole role = FontRole::Plain;
    // The last realization, and the screen it was made for (fonts that follow the screen).
    mutable RealizedFont* realized = nullptr;
    mutable int realized_for = 0;
    mutable unsigned realized_generation = 0;  // the choice of font files it was realized under
};

struct Bitmap : Object {
    Bitmap() : Object(ObjectKind::Bitmap) {}
    display::Pixmap pixels;  // 0x00RRGGBB whatever the format, reduced to its colours
    int bits_per_pixel = 24;
    HDC selected_in;  // the memory context holding it, if any
    // Pixel art from the resources, not drawn into since: a finer screen gets it drawn anew
    // at the device size (picture_scaling.h), made on first need for `fine_scale`.
    bool art = false;
    std::unique_ptr<Picture> fine;
    display::Scale fine_scale;
};

kernel::HandleTable<Object>& object_table();

// The object a handle names if it is of kind T, else null.
template <class T>
T* object_as(WORD handle, ObjectKind kind) {
    Object* object = object_table().get(handle);
    return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}
inline Pen* pen_from(WORD h) { return object_as<Pen>(h, ObjectKind::Pen); }
inline Brush* brush_from(WORD h) { return object_as<Brush>(h, ObjectKind::Brush); }
inline Font* font_from(WORD h) { return object_as<Font>(h, ObjectKind::Font); }
inline Bitmap* bitmap_from(WORD h) { return object_as<Bitmap>(h, ObjectKind::Bitmap); }

// Adds an object to the table; 0 when the table is full.
WORD add_object(std::unique_ptr<Object> object);

// The 1x1 monochrome bitmap every new memory context starts with.
HBITMAP default_bitmap();
// Creates the stock objects if they do not exist yet.
void ensure_stock_objects();

// Bytes per row of a bitmap of this width, as its bits are laid out: rows padded to 16 bits.
int bitmap_row_bytes(int width, int bitsPerPixel);

}  // namespace gdi
