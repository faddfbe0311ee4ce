// The clipboard: CF_TEXT goes to and comes from the display's clipboard; the data are global
// memory blocks, owned by the clipboard once handed to it.
#include <windows.h>

#include <cstring>
#include <map>
#include <string>

#include "display/display.h"

namespace {

// `text_block` and `text_block_contents` change together: the copy tells later whether the block
// still matches the display's text.
struct Clipboard {
    bool open = false;
    HWND opener;
    HGLOBAL text_block;               // the block last handed out or set for CF_TEXT
    std::string text_block_contents;  // what it holds
    std::map<UINT, HGLOBAL> other;    // formats the display does not carry
};

Clipboard& board() {
    static Clipboard c;
    return c;
}

// Both text formats share one block and one display text; no conversion is made between them.
bool is_text(UINT format) { return format == CF_TEXT || format == CF_OEMTEXT; }

void free_text_block() {
    Clipboard& c = board();
    if (c.text_block) GlobalFree(c.text_block);
    c.text_block = HGLOBAL();
    c.text_block_contents.clear();
}

// The length is bounded by the block's size, so a text without a terminating null ends where the
// block does. A block that cannot be locked reads as empty.
std::string read_block(HGLOBAL mem) {
    const char* p = static_cast<const char*>(GlobalLock(mem));
    if (!p) return {};
    std::string s(p, strnlen(p, GlobalSize(mem)));
    GlobalUnlock(mem);
    return s;
}

}  // namespace

// Opening does not nest: a second call fails until CloseClipboard, even for the same window.
BOOL OpenClipboard(HWND hwnd) {
    Clipboard& c = board();
    if (c.open) return FALSE;
    c.open = true;
    c.opener = hwnd;
    return TRUE;
}

BOOL CloseClipboard() {
    Clipboard& c = board();
    if (!c.open) return FALSE;
    c.open = false;
    c.opener = HWND();
    return TRUE;
}

// Frees the blocks the clipboard owns, so handles obtained earlier from GetClipboardData are no
// longer valid afterwards.
BOOL EmptyClipboard() {
    Clipboard& c = board();
    if (!c.open) return FALSE;
    free_text_block();
    for (auto& [format, mem] : c.other) GlobalFree(mem);
    c.other.clear();
    if (display::installed()) display::current().set_clipboard_text("");
    return TRUE;
}

// On success the block belongs to the clipboard and the caller must not free it; when null is
// returned, it remains the caller's.
HANDLE SetClipboardData(UINT format, HANDLE data) {
    Clipboard& c = board();
    if (!c.open || !data) return HANDLE();
    if (is_text(format)) {
        std::string s = read_block(data);
        // Setting the block already held must not free it, since it is stored again just below.
        if (c.text_block != data) free_text_block();
        c.text_block = data;
        c.text_block_contents = s;
        if (display::installed()) display::current().set_clipboard_text(s);
        return data;
    }
    auto it = c.other.find(format);
    if (it != c.other.end() && it->second != data) GlobalFree(it->second);
    c.other[format] = data;
    return data;
}

// The display's text decides, as it can change without SetClipboardData. While it equals the
// remembered contents, the same handle is returned on each call; once it differs, the old block is
// freed and a new one made. The clipboard keeps ownership either way.
HANDLE GetClipboardData(UINT format) {
    Clipboard& c = board();
    if (!c.open) return HANDLE();
    if (is_text(format)) {
        if (!display::installed() || !display::current().clipboard_has_text()) return HANDLE();
        std::string s = display::current().clipboard_text();
        if (c.text_block && c.text_block_contents == s) return c.text_block;
        free_text_block();
        // One byte more for the terminating null: "abc" takes 4 bytes.
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(s.size() + 1));
        if (!mem) return HANDLE();
        char* p = static_cast<char*>(GlobalLock(mem));
        std::memcpy(p, s.c_str(), s.size() + 1);
        GlobalUnlock(mem);
        c.text_block = mem;
        c.text_block_contents = s;
        return mem;
    }
    auto it = c.other.find(format);
    return it == c.other.end() ? HANDLE() : it->second;
}

// Works without the clipboard being open, unlike GetClipboardData.
BOOL IsClipboardFormatAvailable(UINT format) {
    if (is_text(format)) return display::installed() && display::current().clipboard_has_text();
    return board().other.count(format) ? TRUE : FALSE;
}
