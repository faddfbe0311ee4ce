// The handle table, the stock objects, pens, brushes and fonts, and deleting and describing
// objects.
#include "objects.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "device_context.h"
#include "gdi_internal.h"
#include "profile.h"

namespace gdi {

// The table is built on the first call, so it exists whenever another function here needs it.
kernel::HandleTable<Object>& object_table() {
    static kernel::HandleTable<Object> table(0x40);
    return table;
}

WORD add_object(std::unique_ptr<Object> object) { return object_table().add(std::move(object)); }

// Rounds the bits up to whole 16-bit words, then counts two bytes a word. A width of 17 at 1 bit
// gives 32 / 16 = 2 words, or 4 bytes; 3 pixels at 24 bits give 87 / 16 = 5 words, or 10 bytes.
int bitmap_row_bytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 15) / 16 * 2; }

namespace {

// Sized by the highest index that ensure_stock_objects fills. An index inside the range that it
// does not fill keeps handle 0.
constexpr int stock_count = SYSTEM_FIXED_FONT + 1;

struct StockObjects {
    std::array<WORD, stock_count> handles{};
    WORD bitmap = 0;
    bool made = false;
};

StockObjects& stock() {
    static StockObjects objects;
    return objects;
}

WORD add_stock(std::unique_ptr<Object> object) {
    // Marked before it enters the table, so DeleteObject keeps it and live_objects leaves it out
    // of the counts.
    object->stock = true;
    return add_object(std::move(object));
}

WORD stock_brush(COLORREF color, bool hollow = false) {
    auto brush = std::make_unique<Brush>();
    brush->color = color;
    brush->hollow = hollow;
    return add_stock(std::move(brush));
}

WORD stock_pen(int style, COLORREF color) {
    auto pen = std::make_unique<Pen>();
    pen->style = style;
    pen->color = color;
    return add_stock(std::move(pen));
}

WORD stock_font(FontRole role, const char* face, int height, BYTE pitchAndFamily, BYTE charset) {
    auto font = std::make_unique<Font>();
    font->role = role;
    // The fonts that follow the screen pass 0 here; GetObject puts in the screen's current
    // character size when asked.
    font->logfont.lfHeight = int16_t(height);
    font->logfont.lfWeight = FW_NORMAL;
    font->logfont.lfCharSet = charset;
    font->logfont.lfPitchAndFamily = pitchAndFamily;
    // Copies at most LF_FACESIZE - 1 characters. The LOGFONT starts zeroed, so the last byte
    // remains as the terminator.
    std::strncpy(font->logfont.lfFaceName, face, LF_FACESIZE - 1);
    return add_stock(std::move(font));
}

}  // namespace

void ensure_stock_objects() {
    StockObjects& s = stock();
    if (s.made) return;
    // The objects are made in a single pass. A handle the full table could not give stays 0, since
    // later calls return above without another try.
    s.made = true;
    s.handles[WHITE_BRUSH] = stock_brush(RGB(255, 255, 255));
    s.handles[LTGRAY_BRUSH] = stock_brush(RGB(192, 192, 192));
    s.handles[GRAY_BRUSH] = stock_brush(RGB(128, 128, 128));
    s.handles[DKGRAY_BRUSH] = stock_brush(RGB(64, 64, 64));
    s.handles[BLACK_BRUSH] = stock_brush(RGB(0, 0, 0));
    // The hollow flag, not the black colour, is what sets this brush apart from BLACK_BRUSH.
    s.handles[NULL_BRUSH] = stock_brush(RGB(0, 0, 0), true);
    s.handles[WHITE_PEN] = stock_pen(PS_SOLID, RGB(255, 255, 255));
    s.handles[BLACK_PEN] = stock_pen(PS_SOLID, RGB(0, 0, 0));
    s.handles[NULL_PEN] = stock_pen(PS_NULL, RGB(0, 0, 0));
    s.handles[SYSTEM_FONT] = stock_font(FontRole::System, "System", 0, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET);
    s.handles[DEVICE_DEFAULT_FONT] = stock_font(FontRole::System, "System", 0, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET);
    s.handles[SYSTEM_FIXED_FONT] = stock_font(FontRole::SystemFixed, "Courier", 0, FIXED_PITCH | FF_MODERN, ANSI_CHARSET);
    s.handles[OEM_FIXED_FONT] = stock_font(FontRole::SystemFixed, "Terminal", 0, FIXED_PITCH | FF_MODERN, OEM_CHARSET);
    s.handles[ANSI_FIXED_FONT] = stock_font(FontRole::Plain, "Courier", 13, FIXED_PITCH | FF_MODERN, ANSI_CHARSET);
    s.handles[ANSI_VAR_FONT] = stock_font(FontRole::Plain, "Helv", 13, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET);

    auto bitmap = std::make_unique<Bitmap>();
    bitmap->pixels = display::Pixmap(1, 1, 0);
    // Replaces the default of 24, which makes this the monochrome bitmap that default_bitmap
    // promises.
    bitmap->bits_per_pixel = 1;
    s.bitmap = add_stock(std::move(bitmap));
}

HBITMAP default_bitmap() {
    ensure_stock_objects();
    return HBITMAP(stock().bitmap);
}

ObjectCounts live_objects() {
    ObjectCounts counts;
    object_table().for_each([&](uint16_t, const Object& object) {
        // Stock objects last for the whole run, so counting them would hide whether the program's
        // own objects were all deleted.
        if (object.stock) return;
        switch (object.kind) {
        case ObjectKind::Pen: ++counts.pens; break;
        case ObjectKind::Brush: ++counts.brushes; break;
        case ObjectKind::Font: ++counts.fonts; break;
        case ObjectKind::Bitmap: ++counts.bitmaps; break;
        case ObjectKind::DeviceContext: ++counts.dcs; break;
        }
    });
    return counts;
}

unsigned free_percent() { return object_table().free_percent(); }

}  // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int index) {
    // Checked before the array is indexed; index 17 and above, like negative ones, gives an empty
    // handle without creating anything.
    if (index < 0 || index >= stock_count) return HGDIOBJ();
    ensure_stock_objects();
    return HGDIOBJ(stock().handles[index]);
}

HPEN CreatePen(int style, int width, COLORREF color) {
    // The styles are consecutive numbers, so the two ends suffice. PS_NULL lies between them and
    // makes a pen with which stroke_path paints nothing.
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return HPEN();
    auto pen = std::make_unique<Pen>();
    pen->style = style;
    // A width of 0 or less becomes 1, the width at which stroke_path still applies the dash
    // patterns.
    pen->width = std::max(width, 1);
    pen->color = color;
    return HPEN(add_object(std::move(pen)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto brush = std::make_unique<Brush>();
    brush->color = color;
    return HBRUSH(add_object(std::move(brush)));
}

HFONT CreateFontIndirect(const LOGFONT* logfont) {
    if (!logfont) return HFONT();
    auto font = std::make_unique<Font>();
    font->logfont = *logfont;
    // The caller may have filled the whole name array, so the copy is cut to 31 characters and a
    // terminator.
    font->logfont.lfFaceName[LF_FACESIZE - 1] = 0;
    return HFONT(add_object(std::move(font)));
}

BOOL DeleteObject(HGDIOBJ handle) {
    Object* object = object_table().get(WORD(handle));
    // A device context shares the handle table but is not deleted through this call.
    if (!object || object->kind == ObjectKind::DeviceContext) return FALSE;
    // Deleting a stock object reports success and leaves it in place, so its handle stays valid
    // for other users.
    if (object->stock) return TRUE;
    // An object still selected into a context must outlive that selection; the caller has to
    // select another one first and then delete.
    if (object->selections > 0) return FALSE;
    object_table().remove(WORD(handle));
    return TRUE;
}

namespace {

// A null buffer asks for the size needed. Otherwise the description is cut to the caller's size
// and the bytes copied are returned: a size of 4 copies the first 4, and a size of 0 or less
// copies none.
int copy_out(const void* description, int descriptionSize, int size, void* buffer) {
    if (!buffer) return descriptionSize;
    if (size <= 0) return 0;
    int count = std::min(size, descriptionSize);
    std::memcpy(buffer, description, size_t(count));
    return count;
}

// What a stock font that follows the screen asks for now.
LOGFONT described_font(const Font& font) {
    LOGFONT logfont = font.logfont;
    // Only the local copy is changed, so the stored LOGFONT keeps its 0 height and each query
    // reads the screen profile again.
    if (font.role != FontRole::Plain) {
        logfont.lfHeight = int16_t(screen_profile().char_height);
        logfont.lfWidth = int16_t(screen_profile().char_width);
    }
    return logfont;
}

}  // namespace

int GetObject(HGDIOBJ handle, int size, void* buffer) {
    Object* object = object_table().get(WORD(handle));
    if (!object) return 0;
    switch (object->kind) {
    case ObjectKind::Pen: {
        const Pen& pen = static_cast<const Pen&>(*object);
        // The pen's width travels in the x of the point; y is set to 0.
        LOGPEN logpen{UINT(pen.style), POINT{int16_t(pen.width), 0}, pen.color};
        return copy_out(&logpen, sizeof logpen, size, buffer);
    }
    case ObjectKind::Font: {
        LOGFONT logfont = described_font(static_cast<const Font&>(*object));
        return copy_out(&logfont, sizeof logfont, size, buffer);
    }
    case ObjectKind::Bitmap: {
        const Bitmap& bitmap = static_cast<const Bitmap&>(*object);
        BITMAP description{};
        description.bmWidth = int16_t(bitmap.pixels.width);
        description.bmHeight = int16_t(bitmap.pixels.height);
        // Computed from the bitmap's nominal depth, not from how the pixmap stores its pixels: a
        // monochrome bitmap 10 wide reports 2.
        description.bmWidthBytes = int16_t(bitmap_row_bytes(bitmap.pixels.width, bitmap.bits_per_pixel));
        description.bmPlanes = 1;
        description.bmBitsPixel = BYTE(bitmap.bits_per_pixel);
        return copy_out(&description, sizeof description, size, buffer);
    }
    case ObjectKind::Brush:
    case ObjectKind::DeviceContext: return 0;
    }
    return 0;
}
