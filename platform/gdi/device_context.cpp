/*
 * Makes, looks up and destroys device contexts, which live in the shared object table and are
 * known outside by their handles. The creation functions here pair a Device with a context kind
 * and pass both to add_context, which selects the stock pen, brush and font, works out the
 * drawable area and registers the context. Selected objects carry a count of the contexts holding
 * them, raised on registration and lowered in delete_context, so the two must stay in step.
 */
#include "device_context.h"

#include <commdlg.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "gdi_internal.h"
#include "gdi/printer/printing.h"
#include "raster_device.h"

namespace gdi {

DeviceContext::DeviceContext(ContextKind k, std::unique_ptr<Device> d)
    : Object(ObjectKind::DeviceContext), context_kind(k), device(std::move(d)) {}

// Without a clip region the whole visible area is drawable. The result is a snapshot, so it has to
// be computed again after the clip or the device's visible area changes.
void DeviceContext::update_clip() {
    display::Region region = device->visible();
    if (clip) region.intersect(*clip);
    drawable = region.rects();
}

DeviceContext* context_from(HDC hdc) {
    return object_as<DeviceContext>(WORD(hdc), ObjectKind::DeviceContext);
}

DeviceContext* drawing_context(HDC hdc) {
    DeviceContext* dc = context_from(hdc);
    return dc && dc->device->can_draw() ? dc : nullptr;
}

// These three dereference without a check: a context's pen, brush and font must name live objects,
// which add_context provides for from the start.
const Pen& selected_pen(const DeviceContext& dc) { return *pen_from(WORD(dc.pen)); }
const Brush& selected_brush(const DeviceContext& dc) { return *brush_from(WORD(dc.brush)); }
const Font& selected_font(const DeviceContext& dc) { return *font_from(WORD(dc.font)); }

// A handle that names no object is ignored, so a context without a bitmap needs no special case.
void hold(WORD handle) {
    if (Object* object = object_table().get(handle)) ++object->selections;
}

void let_go(WORD handle) {
    if (Object* object = object_table().get(handle)) --object->selections;
}

// Gives a new context the default state and registers it.
HDC add_context(std::unique_ptr<DeviceContext> dc) {
    ensure_stock_objects();
    dc->pen = HPEN(GetStockObject(BLACK_PEN));
    dc->brush = HBRUSH(GetStockObject(WHITE_BRUSH));
    dc->font = HFONT(GetStockObject(SYSTEM_FONT));
    dc->update_clip();
    // The table takes over the unique_ptr, so the fields are reached through this pointer
    // afterwards.
    DeviceContext* kept = dc.get();
    WORD handle = add_object(std::move(dc));
    // Counts are raised only after registration, so a failure here leaves none to undo.
    if (!handle) return HDC();
    hold(WORD(kept->pen));
    hold(WORD(kept->brush));
    hold(WORD(kept->font));
    hold(WORD(kept->bitmap));
    return HDC(handle);
}

namespace {

bool names_display(LPCSTR driver) {
    if (!driver) return false;
    const char* display = "DISPLAY";
    for (size_t i = 0;; ++i) {
        // The terminator is compared too: "display" matches, "DISP" fails at index 4 and
        // "DISPLAYS" at index 7.
        if (std::toupper((unsigned char)driver[i]) != display[i]) return false;
        if (!display[i]) return true;
    }
}

}  // namespace

PixelFormat bitmap_format(const Bitmap& bitmap) {
    if (bitmap.bits_per_pixel == 1) return PixelFormat::Monochrome;
    if (bitmap.bits_per_pixel == 4) return PixelFormat::Vga16;
    return PixelFormat::TrueColor;
}

BOOL delete_context(HDC hdc) {
    DeviceContext* dc = context_from(hdc);
    if (!dc) return FALSE;
    let_go(WORD(dc->pen));
    let_go(WORD(dc->brush));
    let_go(WORD(dc->font));
    if (Bitmap* bitmap = bitmap_from(WORD(dc->bitmap))) {
        --bitmap->selections;
        // Cleared only where it names this context, since another one may be recorded there.
        if (bitmap->selected_in == hdc) bitmap->selected_in = HDC();
    }
    object_table().remove(WORD(hdc));
    return TRUE;
}

// The context draws straight into `target` without owning it, so the pixmap must outlive the
// context.
HDC create_pixmap_dc(display::Pixmap* target, int originX, int originY, const display::Region& clip,
                     display::Scale scale) {
    if (!target) return HDC();
    auto device = std::make_unique<RasterDevice>(target, originX, originY, clip, PixelFormat::TrueColor, scale);
    return add_context(std::make_unique<DeviceContext>(ContextKind::Window, std::move(device)));
}

BOOL release_pixmap_dc(HDC hdc) {
    DeviceContext* dc = context_from(hdc);
    if (!dc || dc->context_kind != ContextKind::Window) return FALSE;
    return delete_context(hdc);
}

bool pixmap_dc_drew(HDC hdc) {
    DeviceContext* dc = context_from(hdc);
    if (!dc || dc->context_kind != ContextKind::Window) return false;
    // The cast relies on Window contexts carrying a RasterDevice, as create_pixmap_dc gives them.
    return static_cast<const RasterDevice&>(*dc->device).drawn();
}

display::Pixmap* dc_target(HDC hdc) {
    DeviceContext* dc = context_from(hdc);
    return dc ? dc->device->pixmap() : nullptr;
}

}  // namespace gdi

using namespace gdi;

HDC CreateCompatibleDC(HDC hdc) {
    if (hdc && !context_from(hdc)) return HDC();
    ensure_stock_objects();
    Bitmap* start = bitmap_from(WORD(default_bitmap()));
    auto device = std::make_unique<RasterDevice>(&start->pixels, 0, 0, display::Region(), PixelFormat::Monochrome);
    device->retarget(&start->pixels, bitmap_format(*start));
    auto dc = std::make_unique<DeviceContext>(ContextKind::Memory, std::move(device));
    // Set before add_context, which counts the bitmap as held along with the other objects.
    dc->bitmap = default_bitmap();
    return add_context(std::move(dc));
}

HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
    if (!names_display(driver)) return HDC();
    return add_context(std::make_unique<DeviceContext>(ContextKind::Information,
                                                       std::make_unique<InformationDevice>()));
}

// The display as a whole has no pixels of its own here (every window draws into its own
// surface), so a context for it measures like the screen but does not draw. A printer's is
// made by the names the print dialog's DEVNAMES gives, on the paper a DEVMODE asks for.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
    if (is_printer_driver(driver)) {
        std::string error;
        HDC hdc = create_named_printer_context(driver, device, output, static_cast<const DEVMODE*>(initData), error);
        // Stored after a success as well, replacing what an earlier call left.
        set_last_printer_error(error);
        return hdc;
    }
    return CreateIC(driver, device, output, initData);
}

// With no buffer, returns the full length without the terminator. Otherwise the text is cut to
// fit: 25 characters into a size of 10 copies 9, puts the terminator at text[9] and returns 9.
int GetPrinterError(LPSTR text, int size) {
    const std::string& error = last_printer_error();
    if (!text || size <= 0) return int(error.size());
    int count = std::min(int(error.size()), size - 1);
    std::memcpy(text, error.data(), size_t(count));
    text[count] = 0;
    return count;
}

BOOL DeleteDC(HDC hdc) { return delete_context(hdc); }
