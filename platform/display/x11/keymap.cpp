/*
 * Turns X keysyms and key positions into Windows virtual key codes, by arithmetic where the codes
 * run in parallel and by searching constant tables elsewhere. The lookup by keysym does not fall
 * back on the lookup by position: a caller that gets 0 from the first has to ask the second
 * itself.
 */
#include "keymap.h"

#include <X11/keysym.h>

namespace display::x11 {

namespace {

// In punctuation_positions the `keysym` field holds a key code instead, so the two tables must not
// be searched with each other's values.
struct KeyPair {
    unsigned long keysym;
    int key;
};

// Several keysyms may share one key: left and right Shift both give 0x10, and both symbols of a US
// punctuation key give the same code, as semicolon and colon give 0xBA.
constexpr KeyPair named_keys[] = {
    {XK_BackSpace, 0x08}, {XK_Tab, 0x09}, {XK_ISO_Left_Tab, 0x09}, {XK_Clear, 0x0C},
    {XK_Return, 0x0D}, {XK_KP_Enter, 0x0D}, {XK_Pause, 0x13}, {XK_Scroll_Lock, 0x91},
    {XK_Escape, 0x1B}, {XK_space, 0x20}, {XK_KP_Space, 0x20},
    {XK_Shift_L, 0x10}, {XK_Shift_R, 0x10}, {XK_Control_L, 0x11}, {XK_Control_R, 0x11},
    {XK_Alt_L, 0x12}, {XK_Alt_R, 0x12}, {XK_Meta_L, 0x12}, {XK_Meta_R, 0x12},
    // AltGr is the right Alt key, as on the platform's keyboards; it also counts as Ctrl.
    {XK_ISO_Level3_Shift, 0x12}, {XK_Mode_switch, 0x12}, {XK_Caps_Lock, 0x14}, {XK_Num_Lock, 0x90},
    {XK_Prior, 0x21}, {XK_Next, 0x22}, {XK_End, 0x23}, {XK_Home, 0x24},
    {XK_Left, 0x25}, {XK_Up, 0x26}, {XK_Right, 0x27}, {XK_Down, 0x28},
    {XK_Select, 0x29}, {XK_Print, 0x2C}, {XK_Execute, 0x2B}, {XK_Insert, 0x2D},
    {XK_Delete, 0x2E}, {XK_Help, 0x2F},
    // With Num Lock off the keypad moves the caret, as the keys of the same names do.
    {XK_KP_Prior, 0x21}, {XK_KP_Next, 0x22}, {XK_KP_End, 0x23}, {XK_KP_Home, 0x24},
    {XK_KP_Left, 0x25}, {XK_KP_Up, 0x26}, {XK_KP_Right, 0x27}, {XK_KP_Down, 0x28},
    {XK_KP_Begin, 0x0C}, {XK_KP_Insert, 0x2D}, {XK_KP_Delete, 0x2E},
    {XK_KP_Multiply, 0x6A}, {XK_KP_Add, 0x6B}, {XK_KP_Separator, 0x6C},
    {XK_KP_Subtract, 0x6D}, {XK_KP_Decimal, 0x6E}, {XK_KP_Divide, 0x6F},
    {XK_semicolon, 0xBA}, {XK_colon, 0xBA}, {XK_equal, 0xBB}, {XK_plus, 0xBB},
    {XK_comma, 0xBC}, {XK_less, 0xBC}, {XK_minus, 0xBD}, {XK_underscore, 0xBD},
    {XK_period, 0xBE}, {XK_greater, 0xBE}, {XK_slash, 0xBF}, {XK_question, 0xBF},
    {XK_grave, 0xC0}, {XK_asciitilde, 0xC0}, {XK_bracketleft, 0xDB}, {XK_braceleft, 0xDB},
    {XK_backslash, 0xDC}, {XK_bar, 0xDC}, {XK_bracketright, 0xDD}, {XK_braceright, 0xDD},
    {XK_apostrophe, 0xDE}, {XK_quotedbl, 0xDE},
};

// evdev key codes of the US punctuation keys.
constexpr KeyPair punctuation_positions[] = {
    {49, 0xC0}, {20, 0xBD}, {21, 0xBB}, {34, 0xDB}, {35, 0xDD}, {51, 0xDC},
    {47, 0xBA}, {48, 0xDE}, {59, 0xBC}, {60, 0xBE}, {61, 0xBF},
};

}  // namespace

// Within each range both codes rise in step, so the distance from the first keysym is added to the
// first virtual key: XK_F5 is 4 past XK_F1 and gives 0x74, XK_KP_7 gives 0x67.
int virtual_key_from_keysym(unsigned long keysym) {
    if (keysym >= XK_a && keysym <= XK_z) return int('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z) return int('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9) return int('0' + (keysym - XK_0));
    if (keysym >= XK_F1 && keysym <= XK_F24) return int(0x70 + (keysym - XK_F1));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return int(0x60 + (keysym - XK_KP_0));
    for (const KeyPair& pair : named_keys)
        if (pair.keysym == keysym) return pair.key;
    return 0;
}

// The virtual key cannot tell this: XK_ISO_Level3_Shift and XK_Mode_switch give 0x12, just as a
// plain Alt does.
bool is_altgr(unsigned long keysym) {
    return keysym == XK_ISO_Level3_Shift || keysym == XK_ISO_Level3_Latch || keysym == XK_Mode_switch;
}

// Key code 47 gives 0xBA whatever the layout has there, such as the Cyrillic zhe of a Russian one,
// for which the keysym lookup gives 0.
int virtual_key_from_key_position(unsigned keycode) {
    for (const KeyPair& pair : punctuation_positions)
        if (pair.keysym == keycode) return pair.key;
    return 0;
}

}  // namespace display::x11
