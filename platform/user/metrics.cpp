/*
 * Answers questions about sizes and colours: the measures come from the current screen profile, so
 * window layout and GetSystemMetrics agree, while the system colours are a fixed table.
 */
#include "metrics.h"

#include "gdi/profile.h"

namespace user {

// Works out how much each side of a window gives up to its decoration. The parts add up: with a
// frame of 4, a caption of 20 and a menu of 18, top is 42 while left and bottom stay 4.
Decoration decoration_for(DWORD style, DWORD exStyle, bool hasMenu, bool isChild) {
    const gdi::ScreenProfile& p = gdi::screen_profile();
    Decoration d;
    // The widest claim comes first, and only one frame applies. WS_CAPTION is WS_BORDER and
    // WS_DLGFRAME together, so the masked comparison below holds only for WS_DLGFRAME without
    // WS_BORDER; a plain captioned window falls through to the border.
    if (style & WS_THICKFRAME)
        d.frame = p.frame;
    else if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME)
        d.frame = p.dialog_frame;
    else if (style & WS_BORDER)
        d.frame = p.border;
    d.left = d.right = d.top = d.bottom = d.frame;
    // Both bits must be set: either one alone means a kind of frame, not a caption.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        d.caption = p.caption;
        d.top += d.caption;
    }
    if (hasMenu && !isChild) {
        d.menu = p.menu;
        d.top += d.menu;
    }
    if (style & WS_VSCROLL) {
        d.vscroll = p.vscroll;
        d.right += d.vscroll;
    }
    return d;
}

}  // namespace user

int GetSystemMetrics(int index) {
    const gdi::ScreenProfile& p = gdi::screen_profile();
    switch (index) {
    case SM_CXSCREEN: return gdi::screen_width();
    case SM_CYSCREEN: return gdi::screen_height();
    case SM_CXVSCROLL: return p.vscroll;
    case SM_CYVSCROLL: return p.vscroll;
    case SM_CYHSCROLL: return p.vscroll;
    case SM_CXHSCROLL: return p.vscroll;
    case SM_CYVTHUMB: return p.vscroll;
    case SM_CXHTHUMB: return p.vscroll;
    case SM_CYCAPTION: return p.caption;
    case SM_CXBORDER: return p.border;
    case SM_CYBORDER: return p.border;
    case SM_CXDLGFRAME: return p.dialog_frame;
    case SM_CYDLGFRAME: return p.dialog_frame;
    case SM_CXICON: return p.icon;
    case SM_CYICON: return p.icon;
    case SM_CXCURSOR: return p.cursor;
    case SM_CYCURSOR: return p.cursor;
    case SM_CYMENU: return p.menu;
    case SM_CXFULLSCREEN: return gdi::screen_width();
    case SM_CYFULLSCREEN: return gdi::screen_height() - p.caption;
    case SM_MOUSEPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    case SM_CXSIZE: return p.caption - 2;
    case SM_CYSIZE: return p.caption - 2;
    case SM_CXFRAME: return p.frame;
    case SM_CYFRAME: return p.frame;
    case SM_CXMIN: return 100;
    case SM_CYMIN: return p.caption + 2 * p.frame;
    case SM_CXMINTRACK: return 100;
    case SM_CYMINTRACK: return p.caption + 2 * p.frame;
    case SM_CXDOUBLECLK: return 4;
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
    }
}

COLORREF GetSysColor(int index) {
    // The position in the table is the COLOR_ index, so the order must not change and new entries
    // belong at the end.
    static const COLORREF colours[] = {
        RGB(192, 192, 192),  // scroll bar
        RGB(0, 128, 128),    // desktop
        RGB(0, 0, 128),      // active caption
        RGB(255, 255, 255),  // inactive caption
        RGB(255, 255, 255),  // menu
        RGB(255, 255, 255),  // window
        RGB(0, 0, 0),        // window frame
        RGB(0, 0, 0),        // menu text
        RGB(0, 0, 0),        // window text
        RGB(255, 255, 255),  // caption text
        RGB(192, 192, 192),  // active border
        RGB(192, 192, 192),  // inactive border
        RGB(255, 255, 232),  // application workspace
        RGB(0, 0, 128),      // highlight
        RGB(255, 255, 255),  // highlighted text
        RGB(192, 192, 192),  // button face
        RGB(128, 128, 128),  // button shadow
        RGB(128, 128, 128),  // grey text
        RGB(0, 0, 0),        // button text
        RGB(0, 0, 0),        // inactive caption text
        RGB(255, 255, 255),  // button highlight
    };
    // An index outside the table gives 0, which is also black, so callers cannot tell the two
    // apart.
    if (index < 0 || index >= int(sizeof colours / sizeof colours[0])) return 0;
    return colours[index];
}
