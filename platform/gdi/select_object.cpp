// SelectObject: each context holds one pen, brush, font and (memory contexts) bitmap.
#include "device_context.h"
#include "raster_device.h"

namespace gdi {

namespace {

// Works on a WORD copied from the context's typed handle; the caller must store `slot` back, or
// the context keeps the old object.
WORD swap_selection(WORD& slot, WORD next) {
    WORD previous = slot;
    let_go(previous);
    hold(next);
    slot = next;
    return previous;
}

// A bitmap goes into one memory context at a time (the start bitmap, being stock, into any).
WORD select_bitmap(DeviceContext& dc, HDC hdc, WORD handle, Bitmap& bitmap) {
    // Besides being the rule for bitmaps, this is what the cast to RasterDevice below relies on.
    if (dc.context_kind != ContextKind::Memory) return 0;
    // A bitmap still marked for a context that no longer exists can be selected again, as can one
    // already in this context.
    if (!bitmap.stock && bitmap.selected_in && bitmap.selected_in != hdc && context_from(bitmap.selected_in))
        return 0;
    WORD previous = WORD(dc.bitmap);
    // The old mark is cleared before the new one is set, so selecting the same bitmap again leaves
    // it marked.
    if (Bitmap* old = bitmap_from(previous); old && old->selected_in == hdc) old->selected_in = HDC();
    let_go(previous);
    hold(handle);
    dc.bitmap = HBITMAP(handle);
    if (!bitmap.stock) bitmap.selected_in = hdc;
    // The device keeps a pointer to the bitmap's pixels, and the clip is updated only once the
    // device has its new target.
    static_cast<RasterDevice&>(*dc.device).retarget(&bitmap.pixels, bitmap_format(bitmap));
    dc.update_clip();
    return previous;
}

// Returns the handle selected before, or 0 when the context or object is unknown or of the wrong
// kind.
WORD select(HDC hdc, WORD handle, ObjectKind wanted) {
    DeviceContext* dc = context_from(hdc);
    Object* object = object_table().get(handle);
    if (!dc || !object || object->kind != wanted) return 0;
    switch (wanted) {
    case ObjectKind::Pen: {
        WORD slot = WORD(dc->pen), previous = swap_selection(slot, handle);
        dc->pen = HPEN(slot);
        return previous;
    }
    case ObjectKind::Brush: {
        WORD slot = WORD(dc->brush), previous = swap_selection(slot, handle);
        dc->brush = HBRUSH(slot);
        return previous;
    }
    case ObjectKind::Font: {
        WORD slot = WORD(dc->font), previous = swap_selection(slot, handle);
        dc->font = HFONT(slot);
        return previous;
    }
    case ObjectKind::Bitmap: return select_bitmap(*dc, hdc, handle, static_cast<Bitmap&>(*object));
    case ObjectKind::DeviceContext: return 0;
    }
    return 0;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    // The untyped form takes the kind from the object itself; the typed ones below fail if the
    // handle is of another kind.
    Object* found = object_table().get(WORD(object));
    if (!found) return HGDIOBJ();
    return HGDIOBJ(select(hdc, WORD(object), found->kind));
}

HPEN SelectObject(HDC hdc, HPEN pen) { return HPEN(select(hdc, WORD(pen), ObjectKind::Pen)); }
HBRUSH SelectObject(HDC hdc, HBRUSH brush) { return HBRUSH(select(hdc, WORD(brush), ObjectKind::Brush)); }
HFONT SelectObject(HDC hdc, HFONT font) { return HFONT(select(hdc, WORD(font), ObjectKind::Font)); }
HBITMAP SelectObject(HDC hdc, HBITMAP bitmap) {
    return HBITMAP(select(hdc, WORD(bitmap), ObjectKind::Bitmap));
}
