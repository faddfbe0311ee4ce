// GetDeviceCaps: a 24-bit display at 96 pixels an inch, as large as the screen profile says.
// The pixels are logical ones: on a screen of more dots an inch each covers several device
// pixels (display/scale.h), and the program lays itself out as on any other.
#include "device_context.h"
#include "profile.h"

namespace gdi {

int display_capability(int index) {
    switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return screen_width();
    case VERTRES: return screen_height();
    case HORZSIZE: return screen_width() * 254 / (96 * 10);
    case VERTSIZE: return screen_height() * 254 / (96 * 10);
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return 16;
    default: return 0;
    }
}

}  // namespace gdi

int GetDeviceCaps(HDC hdc, int index) {
    gdi::DeviceContext* dc = gdi::context_from(hdc);
    return dc ? dc->device->capability(index) : 0;
}
