// What the display asks the server once it is connected: the atoms it names things by, the
// keyboard's map and modifier map, the keys held and the locks on, and that a held key's
// repeats come without releases between them. Every question goes out at once and nothing
// waits: each answer is taken the first time something needs it, by which time it has
// usually arrived, so none of them keeps the first frame waiting for the server.
#include "x11_display_impl.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/keysym.h>
#include <xcb/xcbext.h>
#include <X11/extensions/XKBproto.h>
#include <sys/uio.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "keymap.h"

namespace display::x11 {

namespace {

// The atoms' names, in the order of their members in Atoms.
constexpr std::pair<const char*, Atom Atoms::*> atom_names[] = {
    {"WM_PROTOCOLS", &Atoms::wm_protocols},
    {"WM_DELETE_WINDOW", &Atoms::wm_delete_window},
    {"WM_TRANSIENT_FOR", &Atoms::wm_transient_for},
    {"WM_NAME", &Atoms::wm_name},
    {"WM_ICON_NAME", &Atoms::wm_icon_name},
    {"_NET_WM_NAME", &Atoms::net_wm_name},
    {"_NET_WM_ICON_NAME", &Atoms::net_wm_icon_name},
    {"_NET_WM_ICON", &Atoms::net_wm_icon},
    {"_NET_WM_WINDOW_TYPE", &Atoms::net_wm_window_type},
    {"_NET_WM_WINDOW_TYPE_NORMAL", &Atoms::net_wm_window_type_normal},
    {"_NET_WM_WINDOW_TYPE_DIALOG", &Atoms::net_wm_window_type_dialog},
    {"_NET_WM_WINDOW_TYPE_POPUP_MENU", &Atoms::net_wm_window_type_popup_menu},
    {"_NET_ACTIVE_WINDOW", &Atoms::net_active_window},
    {"_NET_SUPPORTING_WM_CHECK", &Atoms::net_supporting_wm_check},
    {"_NET_WM_STATE", &Atoms::net_wm_state},
    {"_NET_WM_STATE_MODAL", &Atoms::net_wm_state_modal},
    {"_NET_WM_PID", &Atoms::net_wm_pid},
    {"_NET_WM_PING", &Atoms::net_wm_ping},
    {"_NET_FRAME_EXTENTS", &Atoms::net_frame_extents},
    {"_NET_REQUEST_FRAME_EXTENTS", &Atoms::net_request_frame_extents},
    {"_MOTIF_WM_HINTS", &Atoms::motif_wm_hints},
    {"UTF8_STRING", &Atoms::utf8_string},
    {"STRING", &Atoms::string},
    {"TEXT", &Atoms::text},
    {"TARGETS", &Atoms::targets},
    {"TIMESTAMP", &Atoms::timestamp},
    {"CLIPBOARD", &Atoms::clipboard},
    {"INCR", &Atoms::incr},
    {"QUORVANE_TRANSFER", &Atoms::transfer},
};
// The sequence number in setup_.atoms[i] belongs to atom_names[i], so the two must stay the same
// length; a name added without widening the array stops the build here.
static_assert(std::size(atom_names) == std::tuple_size_v<decltype(SetupQuestions::atoms)>);

// Xlib opened XKB when it connected and knows its request code: the keyboard extension's
// questions go out as raw requests under that code, which asks the server nothing more.
unsigned send_xkb_request(xcb_connection_t* xcb, int opcode, void* request, size_t size) {
    static_cast<uint8_t*>(request)[0] = uint8_t(opcode);
    // XCB uses the two entries before the one it is handed for itself, so the request sits third
    // and the call below passes parts + 2.
    iovec parts[3] = {{}, {}, {request, size}};
    // No extension record is given, so the opcode stands as a plain major code; the last 0 says
    // that a reply is expected.
    xcb_protocol_request_t kind{1, nullptr, uint8_t(opcode), 0};
    // Checked, an error comes back to whoever waits for the reply instead of landing among the
    // events.
    return xcb_send_request(xcb, XCB_REQUEST_CHECKED, parts + 2, &kind);
}

// Blocks until the answer is in. An error is freed and becomes null, as does a broken connection,
// so callers must test the result; a reply that did come is theirs to free.
template <class Reply>
Reply* reply_to(xcb_connection_t* xcb, unsigned sequence) {
    xcb_generic_error_t* error = nullptr;
    void* reply = xcb_wait_for_reply(xcb, sequence, &error);
    std::free(error);
    return static_cast<Reply*>(reply);
}

}  // namespace

// Sends the questions and keeps only their sequence numbers. In the fields that hold one question
// each, zero means that none is outstanding.
void X11Display::ask_setup_questions() {
    xcb_ = XGetXCBConnection(connection_);
    for (size_t i = 0; i < std::size(atom_names); ++i) {
        const char* name = atom_names[i].first;
        // The 0 is only_if_exists: the server creates an atom it does not know yet, rather than
        // answering None.
        setup_.atoms[i] = xcb_intern_atom(xcb_, 0, uint16_t(std::strlen(name)), name).sequence;
    }
    setup_.atoms_asked = true;
    ask_keyboard_maps();
    setup_.keys_held = xcb_query_keymap(xcb_).sequence;
    int error, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (XkbQueryExtension(connection_, &xkb_opcode_, &xkb_event_, &error, &major, &minor)) {
        setup_.lock_state = ask_lock_state();
        xkbPerClientFlagsReq flags{};
        flags.xkbReqType = X_kbPerClientFlags;
        flags.deviceSpec = XkbUseCoreKbd;
        // change picks the flags this request touches and value gives their setting, so the
        // client's other flags stay as they are.
        flags.change = XkbPCF_DetectableAutoRepeatMask;
        flags.value = XkbPCF_DetectableAutoRepeatMask;
        setup_.repeat = send_xkb_request(xcb_, xkb_opcode_, &flags, sz_xkbPerClientFlagsReq);
    }
    // XCB only buffers requests; without the flush the questions could sit here until the first
    // wait, and the head start would be lost.
    xcb_flush(xcb_);
}

// The server's keymap reply starts at the lowest keycode, which is kept to index it later. With
// keycodes 8 to 255 the count asked for is 248.
void X11Display::ask_keyboard_maps() {
    const xcb_setup_t* setup = xcb_get_setup(xcb_);
    setup_.first_keycode = setup->min_keycode;
    setup_.modifier_map = xcb_get_modifier_mapping(xcb_).sequence;
    setup_.keyboard_map =
        xcb_get_keyboard_mapping(xcb_, setup->min_keycode, uint8_t(setup->max_keycode - setup->min_keycode + 1)).sequence;
}

unsigned X11Display::ask_lock_state() {
    xkbGetStateReq request{};
    request.xkbReqType = X_kbGetState;
    request.deviceSpec = XkbUseCoreKbd;
    return send_xkb_request(xcb_, xkb_opcode_, &request, sz_xkbGetStateReq);
}

// May be called before every use: each question is marked as taken before its answer is read, so
// later calls pass straight through. The atoms come first because the window manager question
// needs one of them.
void X11Display::take_setup_answers() {
    if (setup_.atoms_asked && !lost_) {
        setup_.atoms_asked = false;
        for (size_t i = 0; i < std::size(atom_names); ++i) {
            auto* reply = reply_to<xcb_intern_atom_reply_t>(xcb_, setup_.atoms[i]);
            atoms_.*atom_names[i].second = reply ? reply->atom : None;
            std::free(reply);
        }
        // Whether a window manager runs is asked when a window is first activated.
        if (atoms_.net_supporting_wm_check)
            setup_.window_manager =
                xcb_get_property(xcb_, 0, root_, atoms_.net_supporting_wm_check, XA_WINDOW, 0, 1).sequence;
    }
    take_keyboard_maps();
    if (setup_.repeat && !lost_) {
        auto* reply = reply_to<xkbPerClientFlagsReply>(xcb_, std::exchange(setup_.repeat, 0));
        // The server must both support the flag and report it as set; no reply counts as no.
        detectable_repeat_ = reply && (reply->supported & reply->value & XkbPCF_DetectableAutoRepeatMask);
        std::free(reply);
    }
}

// The keysyms must be taken before the modifier map, whose keycodes are recognised through
// base_keysym.
void X11Display::take_keyboard_maps() {
    if (lost_) return;
    if (setup_.keyboard_map) {
        auto* reply = reply_to<xcb_get_keyboard_mapping_reply_t>(xcb_, std::exchange(setup_.keyboard_map, 0));
        // Emptied even if the reply failed; base_keysym then gives NoSymbol for each keycode.
        base_keysyms_.clear();
        if (reply && reply->keysyms_per_keycode > 0) {
            const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
            int count = xcb_get_keyboard_mapping_keysyms_length(reply) / reply->keysyms_per_keycode;
            // Keeps the first keysym of each keycode, the one without modifiers: at 7 per keycode,
            // 1736 keysyms give 248 entries, read from 0, 7, 14 and so on.
            for (int k = 0; k < count; ++k) base_keysyms_.push_back(symbols[k * reply->keysyms_per_keycode]);
        }
        std::free(reply);
    }
    if (setup_.modifier_map) {
        auto* reply = reply_to<xcb_get_modifier_mapping_reply_t>(xcb_, std::exchange(setup_.modifier_map, 0));
        num_lock_mask_ = 0;
        altgr_mask_ = 0;
        if (reply) {
            const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
            // The reply has one row for each of the eight modifiers, in the order of their mask
            // bits: a key in row 4 gives 1 << 4 = 16, which is Mod2Mask.
            for (int modifier = 0; modifier < 8; ++modifier)
                for (int k = 0; k < reply->keycodes_per_modifier; ++k) {
                    xcb_keycode_t code = codes[modifier * reply->keycodes_per_modifier + k];
                    // Rows are padded with keycode zero where a modifier has fewer keys.
                    if (!code) continue;
                    if (base_keysym(code) == XK_Num_Lock) num_lock_mask_ = 1u << modifier;
                    if (is_altgr(base_keysym(code))) altgr_mask_ |= 1u << modifier;
                }
        }
        std::free(reply);
    }
}

KeySym X11Display::base_keysym(int keycode) const {
    // With a first keycode of 8, keycode 38 is entry 30.
    int at = keycode - setup_.first_keycode;
    return at >= 0 && at < int(base_keysyms_.size()) ? base_keysyms_[size_t(at)] : NoSymbol;
}

// No value means that no question was outstanding, and window_manager_running then asks the root
// itself; zero means the root names no window, which settles it. The answer is handed out once.
std::optional<::Window> X11Display::take_window_manager_answer() {
    unsigned sequence = std::exchange(setup_.window_manager, 0);
    if (!sequence || lost_) return std::nullopt;
    auto* reply = reply_to<xcb_get_property_reply_t>(xcb_, sequence);
    ::Window named = 0;
    // XCB gives the value as it is on the wire, four bytes to a window, where Xlib would give a
    // long.
    if (reply && reply->format == 32 && reply->type == XA_WINDOW && xcb_get_property_value_length(reply) == 4)
        named = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return named;
}

std::vector<int> X11Display::keys_held() {
    std::vector<int> held;
    // Brings in the keysyms that the keycodes below are translated with.
    take_setup_answers();
    if (lost_) return held;
    // The answer asked at set-up holds while no key has come since: the keys' events after it
    // tell the rest.
    unsigned sequence = std::exchange(setup_.keys_held, 0);
    if (!sequence) sequence = xcb_query_keymap(xcb_).sequence;
    auto* reply = reply_to<xcb_query_keymap_reply_t>(xcb_, sequence);
    if (!reply) return held;
    // The reply is a bitmap of 256 keys: keycode 38 is bit 6 of byte 4. Keycodes below 8 are not
    // used in X, and keys without a virtual key are left out.
    for (int code = 8; code < 256; ++code)
        if (reply->keys[code / 8] & (1 << (code % 8)))
            if (int vk = virtual_key_from_keysym(base_keysym(code))) held.push_back(vk);
    std::free(reply);
    return held;
}

unsigned X11Display::lock_state() {
    take_setup_answers();
    if (lost_ || !xkb_opcode_) return 0;
    unsigned sequence = std::exchange(setup_.lock_state, 0);
    // The set-up's answer serves one call; later calls ask afresh and wait.
    if (!sequence) sequence = ask_lock_state();
    auto* reply = reply_to<xkbGetStateReply>(xcb_, sequence);
    if (!reply) return 0;
    unsigned locks = 0;
    // Locked modifiers, not held ones, are tested: with Num Lock on Mod2, a value of 0x12 reports
    // both locks.
    if (reply->lockedMods & LockMask) locks |= LOCK_CAPS;
    if (num_lock_mask_ && (reply->lockedMods & num_lock_mask_)) locks |= LOCK_NUM;
    std::free(reply);
    return locks;
}

// Drops answers that describe the keyboard as it was at set-up, so that keys_held and lock_state
// ask again. XCB must be told, or it would keep the unclaimed replies.
void X11Display::forget_setup_keyboard_state() {
    if (lost_) return;
    if (unsigned sequence = std::exchange(setup_.keys_held, 0)) xcb_discard_reply(xcb_, sequence);
    if (unsigned sequence = std::exchange(setup_.lock_state, 0)) xcb_discard_reply(xcb_, sequence);
}

}  // namespace display::x11
