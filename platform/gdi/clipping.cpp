// Narrowing a context's drawing: IntersectClipRect and ExcludeClipRect.
#include "device_context.h"
#include "painting.h"

using namespace gdi;

namespace {

// What the clip is like now: NULLREGION, SIMPLEREGION or COMPLEXREGION.
int region_kind(const DeviceContext& dc) {
    if (dc.drawable.empty()) return NULLREGION;
    return dc.drawable.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Runs `change` on the context's own clip. A context without one starts from the device's whole
// visible region, so that there is something to cut. update_clip must follow the change, because
// region_kind judges the rebuilt `drawable` list: no rectangle, one, or several.
template <class Change>
int change_clip(HDC hdc, Change change) {
    DeviceContext* dc = context_from(hdc);
    if (!dc) return ERROR;
    if (!dc->clip) dc->clip = dc->device->visible();
    change(*dc->clip);
    dc->update_clip();
    return region_kind(*dc);
}

}  // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    return change_clip(hdc, [&](display::Region& clip) { clip.intersect(ordered_rect(left, top, right, bottom)); });
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    return change_clip(hdc, [&](display::Region& clip) { clip.subtract(ordered_rect(left, top, right, bottom)); });
}
