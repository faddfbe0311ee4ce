// The desktop's CLIPBOARD selection. The program's text is Windows-1252 with CR LF line ends;
// the desktop's is UTF-8 (or Latin-1) with LF.
#include "x11_display_impl.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <climits>

#include "kernel/charset/charset.h"

namespace display::x11 {

namespace {

using Clock = std::chrono::steady_clock;

// An owner silent this long, or a transfer not finished in the longer time, is given up: the
// program waits for it with its windows still.
constexpr int answer_wait_milliseconds = 1000;
constexpr int transfer_milliseconds = 3000;
constexpr size_t largest_transfer = 64u << 20;  // more is not text anybody copied

std::string with_lf_line_ends(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

std::string with_crlf_line_ends(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// Clipboard text ends at the first NUL, as the program's strings do.
std::string up_to_nul(std::string text) {
    size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return text;
}

}  // namespace

void X11Display::set_clipboard_text(const std::string& text) {
    take_setup_answers();
    if (lost_) return;
    clipboard_ = up_to_nul(text);
    // The time of the user's last action makes the claim; a stale one loses against a newer
    // owner, and then the present moment claims it.
    clipboard_time_ = last_time_;
    XSetSelectionOwner(connection_, atoms_.clipboard, helper_window_, clipboard_time_);
    if (XGetSelectionOwner(connection_, atoms_.clipboard) != helper_window_) {
        clipboard_time_ = CurrentTime;
        XSetSelectionOwner(connection_, atoms_.clipboard, helper_window_, CurrentTime);
    }
    clipboard_owned_ = XGetSelectionOwner(connection_, atoms_.clipboard) == helper_window_;
    if (!clipboard_owned_) clipboard_.clear();
}

void X11Display::answer_selection_request(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    // Old clients name no property: the target is the property then.
    Atom property = request.property != None ? request.property : request.target;
    if (request.selection == atoms_.clipboard && request.owner == helper_window_ && clipboard_owned_) {
        std::string data;
        Atom type = None;
        if (request.target == atoms_.targets) {
            Atom targets[] = {atoms_.targets, atoms_.timestamp, atoms_.utf8_string, atoms_.string, atoms_.text};
            XChangeProperty(connection_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), 5);
            reply.xselection.property = property;
        } else if (request.target == atoms_.timestamp) {
            long time = long(clipboard_time_);
            XChangeProperty(connection_, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&time), 1);
            reply.xselection.property = property;
        } else if (request.target == atoms_.utf8_string || request.target == atoms_.text) {
            data = kernel::utf8_from_cp1252(with_lf_line_ends(clipboard_));
            type = atoms_.utf8_string;
        } else if (request.target == atoms_.string) {
            data = kernel::latin1_from_cp1252(with_lf_line_ends(clipboard_));
            type = XA_STRING;
        }
        long limit = XExtendedMaxRequestSize(connection_);
        if (!limit) limit = XMaxRequestSize(connection_);
        // What does not fit one request is refused rather than cut short.
        if (type != None && data.size() + 64 < size_t(limit) * 4) {
            XChangeProperty(connection_, request.requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
            reply.xselection.property = property;
        }
    }
    XSendEvent(connection_, request.requestor, False, NoEventMask, &reply);
    XFlush(connection_);
}

bool X11Display::await_owner(const std::function<bool(const XEvent&)>& wanted, XEvent& got,
                             Clock::time_point give_up) {
    auto deadline = std::min(give_up, Clock::now() + std::chrono::milliseconds(answer_wait_milliseconds));
    for (;;) {
        while (!lost_ && XPending(connection_) > 0) {
            XNextEvent(connection_, &got);
            if (wanted(got)) return true;
            // Everything else goes on as usual; what it gives the program waits in the queue.
            handle(got);
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !wait_for_input(int(left.count()))) return false;
    }
}

bool X11Display::read_incremental(Atom property, std::string& data, Clock::time_point give_up) {
    // The owner sends piece after piece, each when the last was taken; an empty one ends it.
    auto new_piece = [&](const XEvent& event) {
        return event.type == PropertyNotify && event.xproperty.window == helper_window_ &&
               event.xproperty.atom == property && event.xproperty.state == PropertyNewValue;
    };
    for (;;) {
        XEvent event;
        if (!await_owner(new_piece, event, give_up)) return false;
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* piece = nullptr;
        if (XGetWindowProperty(connection_, helper_window_, property, 0, LONG_MAX / 4, True, AnyPropertyType,
                               &type, &format, &items, &after, &piece) != Success)
            return false;
        size_t bytes = format == 8 ? items : 0;
        if (piece) {
            data.append(reinterpret_cast<const char*>(piece), bytes);
            XFree(piece);
        }
        if (items == 0) return true;
        if (data.size() > largest_transfer) return false;
    }
}

X11Display::Transfer X11Display::convert_clipboard(Atom target, std::string& data, Atom& type) {
    data.clear();
    type = None;
    if (lost_ || XGetSelectionOwner(connection_, atoms_.clipboard) == None) return Transfer::Failed;
    auto give_up = Clock::now() + std::chrono::milliseconds(transfer_milliseconds);
    XDeleteProperty(connection_, helper_window_, atoms_.transfer);
    XConvertSelection(connection_, atoms_.clipboard, target, atoms_.transfer, helper_window_, last_time_);
    auto answer = [&](const XEvent& event) {
        return event.type == SelectionNotify && event.xselection.requestor == helper_window_ &&
               event.xselection.selection == atoms_.clipboard && event.xselection.target == target;
    };
    XEvent notify;
    if (!await_owner(answer, notify, give_up)) return Transfer::Failed;
    if (notify.xselection.property == None) return Transfer::Refused;
    int format;
    unsigned long items, after;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(connection_, helper_window_, atoms_.transfer, 0, LONG_MAX / 4, True, AnyPropertyType,
                           &type, &format, &items, &after, &value) != Success)
        return Transfer::Failed;
    bool incremental = type == atoms_.incr;
    if (value) {
        size_t unit = format == 8 ? 1 : format == 16 ? sizeof(short) : sizeof(long);
        data.assign(reinterpret_cast<const char*>(value), items * unit);
        XFree(value);
    }
    if (incremental) {
        data.clear();
        if (!read_incremental(atoms_.transfer, data, give_up)) {
            // What came of an unfinished transfer is not the owner's text.
            data.clear();
            return Transfer::Failed;
        }
        type = target;
    }
    return Transfer::Done;
}

bool X11Display::owns_clipboard() {
    take_setup_answers();
    // Another program may have taken the clipboard with the news still on its way: the server
    // knows for sure.
    if (clipboard_owned_ && !lost_ && XGetSelectionOwner(connection_, atoms_.clipboard) != helper_window_) {
        clipboard_owned_ = false;
        clipboard_.clear();
    }
    return clipboard_owned_;
}

std::string X11Display::clipboard_text() {
    if (owns_clipboard()) return clipboard_;
    std::string data;
    Atom type;
    kernel::Cp1252Text text;
    Transfer utf8 = convert_clipboard(atoms_.utf8_string, data, type);
    if (utf8 == Transfer::Done && type == atoms_.utf8_string) {
        text = kernel::cp1252_closest_from_utf8(up_to_nul(data));
    } else if (utf8 != Transfer::Failed && convert_clipboard(atoms_.string, data, type) == Transfer::Done &&
               type == XA_STRING) {
        std::u32string latin1;
        for (char c : up_to_nul(data)) latin1 += char32_t(static_cast<unsigned char>(c));
        text = kernel::cp1252_closest_from_unicode(latin1);
    }
    // What has no close letter in Windows-1252 is left out, not turned into something else.
    if (!text.complete()) beep();
    return with_crlf_line_ends(text.text);
}

bool X11Display::clipboard_has_text() {
    if (owns_clipboard()) return true;
    std::string data;
    Atom type;
    Transfer targets = convert_clipboard(atoms_.targets, data, type);
    if (targets == Transfer::Done && type == XA_ATOM) {
        const long* atoms = reinterpret_cast<const long*>(data.data());
        size_t count = data.size() / sizeof(long);
        return std::any_of(atoms, atoms + count, [&](long atom) {
            return Atom(atom) == atoms_.utf8_string || Atom(atom) == atoms_.string || Atom(atom) == atoms_.text;
        });
    }
    // An owner that cannot list what it has may still have text; one given up has none.
    if (targets == Transfer::Failed) return false;
    Transfer utf8 = convert_clipboard(atoms_.utf8_string, data, type);
    if (utf8 == Transfer::Done && type == atoms_.utf8_string) return !data.empty();
    return utf8 != Transfer::Failed && convert_clipboard(atoms_.string, data, type) == Transfer::Done &&
           type == XA_STRING && !data.empty();
}

}  // namespace display::x11
