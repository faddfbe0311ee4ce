// Device contexts: the drawing state (selected objects, colours, position, clip) over a device.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "display/geometry.h"
#include "device.h"
#include "objects.h"

namespace gdi {

enum class ContextKind { Window, Memory, Information, Printer };

struct DeviceContext : Object {
    DeviceContext(ContextKind k, std::unique_ptr<Device> d);
    ContextKind context_kind;
    std::unique_ptr<Device> device;

    HPEN pen;
    HBRUSH brush;
    HFONT font;
    HBITMAP bitmap;  // memory contexts only

    COLORREF text_color = RGB(0, 0, 0);
    COLORREF background_color = RGB(255, 255, 255);
    int background_mode = OPAQUE;
    int x = 0;  // current position
    int y = 0;
    int style_step = 0;  // where a styled pen is in its dash pattern

    // What the program narrowed the drawing to (IntersectClipRect, ExcludeClipRect); none
    // means all that is visible.
    std::optional<display::Region> clip;
    // visible() of the device within `clip`: every pixel drawn lies in one of these.
    std::vector<display::IRect> drawable;

    // Recomputes `drawable`, after the clip or the device's pixels changed.
    void update_clip();
};

// The context a handle names, or null.
DeviceContext* context_from(HDC hdc);
// The context a handle names if it can be drawn on, or null (information contexts).
DeviceContext* drawing_context(HDC hdc);

// Selected objects, resolved; a context always holds valid ones.
const Pen& selected_pen(const DeviceContext& dc);
const Brush& selected_brush(const DeviceContext& dc);
const Font& selected_font(const DeviceContext& dc);

PixelFormat bitmap_format(const Bitmap& bitmap);

// Counts a selection of an object into a context, and its end.
void hold(WORD handle);
void let_go(WORD handle);

// Gives a new context the default state (stock pen, brush and font) and registers it; 0 when
// the table is full.
HDC add_context(std::unique_ptr<DeviceContext> dc);

// Drops a context of any kind, giving up its selections.
BOOL delete_context(HDC hdc);

}  // namespace gdi
