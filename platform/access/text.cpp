// An edit control's text and caret for a screen reader (AtkText), and editing it (AtkEditableText).
// Windows-1252 has one byte a character, so the control's offsets are ATK's character offsets.
#include <algorithm>

#include "kernel/charset/charset.h"
#include "objects.h"
#include "tasks.h"
#include "user/window.h"
#include "user/window_class.h"

namespace accessibility {

namespace {

// Null both when the node is gone and when its handle no longer names a window; the callers check
// this one result for both.
user::Window* edit_of(AtkText* text) {
    Node* n = node_of(reinterpret_cast<AtkObject*>(text));
    return n ? user::window_from_handle(n->hwnd) : nullptr;
}

user::Window* edit_of(AtkEditableText* text) { return edit_of(reinterpret_cast<AtkText*>(text)); }

// ATK's caller frees the returned text with g_free, so the copy has to come from GLib's allocator.
gchar* copy(const std::string& cp1252Text) { return lib().strdup(utf8(cp1252Text).c_str()); }

gchar* get_text(AtkText* text, gint start, gint end) {
    user::Window* w = edit_of(text);
    if (!w) return nullptr;
    std::string s = shown_text(w);
    int n = int(s.size());
    // A negative or too large `end` means the end of the text, and `start` is then held within it:
    // for "hello", 2 to -1 gives "llo" and 4 to 2 gives an empty string.
    if (end < 0 || end > n) end = n;
    start = std::clamp(start, 0, end);
    return copy(s.substr(size_t(start), size_t(end - start)));
}

gint get_character_count(AtkText* text) {
    user::Window* w = edit_of(text);
    return w ? gint(w->text.size()) : 0;
}

gunichar get_character_at_offset(AtkText* text, gint offset) {
    user::Window* w = edit_of(text);
    if (!w || offset < 0 || size_t(offset) >= w->text.size()) return 0;
    // Read from the shown text, so a password field answers with a star. The cast keeps bytes from
    // 0x80 up positive: 0x80 becomes U+20AC, the euro sign.
    return gunichar(kernel::unicode_from_cp1252(static_cast<unsigned char>(shown_text(w)[size_t(offset)])));
}

gint get_caret_offset(AtkText* text) {
    user::Window* w = edit_of(text);
    return w ? edit_selection(w).second : 0;
}

bool is_space(char c) { return c == ' ' || c == '\t'; }

// The piece of the line around `offset`: a character, a word (with the blanks after it), or
// the whole line, which is the whole text of a single-line field.
gchar* get_string_at_offset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
    user::Window* w = edit_of(text);
    *start = *end = 0;
    if (!w) return nullptr;
    std::string s = shown_text(w);
    int n = int(s.size());
    // The place after the last character is allowed, since the caret can stand there; asking for a
    // character there gives an empty string.
    offset = std::clamp(offset, 0, n);
    int a = 0, b = n;
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
        a = offset;
        b = std::min(n, offset + 1);
    } else if (granularity == ATK_TEXT_GRANULARITY_WORD) {
        // Goes back to the nearest place where a blank is followed by a non-blank, then forward
        // over the word and its blanks. In "one two", offset 5 gives 4 to 7, and offset 3, the
        // blank, gives 0 to 4, "one ". At the end of the text, s[n] is the string's terminating
        // null, which counts as a non-blank.
        a = offset;
        while (a > 0 && !(is_space(s[size_t(a - 1)]) && !is_space(s[size_t(a)]))) --a;
        b = offset;
        while (b < n && !is_space(s[size_t(b)])) ++b;
        while (b < n && is_space(s[size_t(b)])) ++b;
    }
    *start = a;
    *end = b;
    return copy(s.substr(size_t(a), size_t(b - a)));
}

gint get_n_selections(AtkText* text) {
    user::Window* w = edit_of(text);
    if (!w) return 0;
    // An edit control has a single selection; equal ends mean just a caret, which counts as none.
    auto [a, b] = edit_selection(w);
    return a != b ? 1 : 0;
}

gchar* get_selection(AtkText* text, gint number, gint* start, gint* end) {
    user::Window* w = edit_of(text);
    *start = *end = 0;
    // The selection is numbered 0. `start` and `end` have been zeroed by now, so the caller finds
    // set values after a null too.
    if (!w || number != 0) return nullptr;
    auto [a, b] = edit_selection(w);
    if (a == b) return nullptr;
    *start = a;
    *end = b;
    return copy(shown_text(w).substr(size_t(a), size_t(b - a)));
}

gboolean select(AtkText* text, gint start, gint end) {
    user::Window* w = edit_of(text);
    if (!w) return FALSE;
    // Both offsets travel in lParam, the start in the low word and the end in the high one, each
    // cut to 16 bits. The TRUE below says the request was queued; the selection changes when the
    // task runs.
    later(w->handle, [start, end](HWND h) { SendMessage(h, EM_SETSEL, 0, MAKELONG(WORD(start), WORD(end))); });
    return TRUE;
}

// With one selection to a control, adding one replaces what was selected.
gboolean add_selection(AtkText* text, gint start, gint end) { return select(text, start, end); }
gboolean set_selection(AtkText* text, gint number, gint start, gint end) {
    return number == 0 && select(text, start, end);
}
gboolean remove_selection(AtkText* text, gint number) {
    user::Window* w = edit_of(text);
    if (!w || number != 0) return FALSE;
    // Removing the selection leaves a caret at its end and deletes no text.
    int caret = edit_selection(w).second;
    return select(text, caret, caret);
}
gboolean set_caret_offset(AtkText* text, gint offset) { return select(text, offset, offset); }

// Editing goes through the control's messages, as the keyboard's would, so the program hears
// of each change.
void set_text_contents(AtkEditableText* text, const gchar* string) {
    user::Window* w = edit_of(text);
    if (!w || (w->style & ES_READONLY)) return;
    // Converted now, because the task runs after this call has returned and the caller may have
    // freed its string by then.
    later(w->handle, [s = cp1252(string)](HWND h) {
        // 0 to 0xFFFF selects the whole text, so the replacement below takes the place of all of
        // it.
        SendMessage(h, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
        SendMessage(h, EM_REPLACESEL, 0, PTR_LPARAM(s.c_str()));
    });
}

void insert_text(AtkEditableText* text, const gchar* string, gint length, gint* position) {
    user::Window* w = edit_of(text);
    if (!w || (w->style & ES_READONLY) || !string) return;
    // `length` counts UTF-8 bytes, but the converted string has one byte a character, so its size
    // is what moves the position: "é", two bytes of UTF-8, inserted at 3 gives 4. The position is
    // given back at once, before the task has inserted anything.
    std::string s = cp1252(string, length);
    int at = std::clamp(*position, 0, int(w->text.size()));
    *position = at + int(s.size());
    later(w->handle, [s, at](HWND h) {
        SendMessage(h, EM_SETSEL, 0, MAKELONG(WORD(at), WORD(at)));
        SendMessage(h, EM_REPLACESEL, 0, PTR_LPARAM(s.c_str()));
    });
}

void delete_text(AtkEditableText* text, gint start, gint end) {
    user::Window* w = edit_of(text);
    if (!w || (w->style & ES_READONLY)) return;
    later(w->handle, [start, end](HWND h) {
        // A negative `end` becomes 0xFFFF, which reaches to the end of the text.
        SendMessage(h, EM_SETSEL, 0, MAKELONG(WORD(start), WORD(end < 0 ? 0xFFFF : end)));
        SendMessage(h, WM_CLEAR, 0, 0);
    });
}

void clipboard_text(AtkEditableText* text, gint start, gint end, UINT message) {
    user::Window* w = edit_of(text);
    if (!w) return;
    later(w->handle, [start, end, message](HWND h) {
        // The clipboard messages work on the selection, so the range is selected first; even a
        // copy therefore moves the user's selection.
        SendMessage(h, EM_SETSEL, 0, MAKELONG(WORD(start), WORD(end < 0 ? 0xFFFF : end)));
        SendMessage(h, message, 0, 0);
    });
}

void copy_text(AtkEditableText* text, gint start, gint end) { clipboard_text(text, start, end, WM_COPY); }
void cut_text(AtkEditableText* text, gint start, gint end) { clipboard_text(text, start, end, WM_CUT); }
// Equal offsets select nothing, so the paste goes in at `position` without replacing text.
void paste_text(AtkEditableText* text, gint position) { clipboard_text(text, position, position, WM_PASTE); }

}  // namespace

// GObject calls this with the interface's function table when it sets up the Text type;
// register_object_types names it there.
void init_text_interface(gpointer iface, gpointer) {
    auto* i = static_cast<AtkTextIface*>(iface);
    i->get_text = get_text;
    i->get_character_count = get_character_count;
    i->get_character_at_offset = get_character_at_offset;
    i->get_caret_offset = get_caret_offset;
    i->get_string_at_offset = get_string_at_offset;
    i->get_n_selections = get_n_selections;
    i->get_selection = get_selection;
    i->add_selection = add_selection;
    i->set_selection = set_selection;
    i->remove_selection = remove_selection;
    i->set_caret_offset = set_caret_offset;
}

void init_editable_text_interface(gpointer iface, gpointer) {
    auto* i = static_cast<AtkEditableTextIface*>(iface);
    i->set_text_contents = set_text_contents;
    i->insert_text = insert_text;
    i->delete_text = delete_text;
    i->copy_text = copy_text;
    i->cut_text = cut_text;
    i->paste_text = paste_text;
}

}  // namespace accessibility
