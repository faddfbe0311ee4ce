// DrawText: text laid out in a rectangle: lines, word breaks, alignment, tabs and mnemonics.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gdi_internal.h"
#include "painting.h"
#include "text.h"

namespace gdi {

using display::IRect;

namespace {

// The text as it shows: '&' prefixes taken out, and which characters they underline.
struct Shown {
    // Both members grow together, one entry per character, so a position in one is the same
    // position in the other.
    std::string text;
    std::vector<bool> underlined;
};

// "&Save && E&xit" comes out as "Save & Exit" with S and x marked: a doubled '&' leaves one plain
// '&', and a lone one at the very end is dropped.
Shown strip_prefixes(const char* text, int count, bool prefixes) {
    Shown shown;
    for (int i = 0; i < count; ++i) {
        char c = text[i];
        bool mark = false;
        if (prefixes && c == '&') {
            if (i + 1 >= count) break;
            c = text[++i];
            mark = c != '&';
        }
        shown.text += c;
        shown.underlined.push_back(mark);
    }
    return shown;
}

}  // namespace

// Shares the '&' rules of DrawText, so the result is what a drawn text shows, without the marks.
std::string without_prefixes(const std::string& text) {
    return strip_prefixes(text.data(), int(text.size()), true).text;
}

namespace {

// A half-open range of positions in the stripped text, not in the caller's string; start == end is
// a blank line, which still takes up a line's height.
struct Line {
    size_t start;
    size_t end;
};

class Layout {
public:
    // Font and text are held by reference and must outlive the layout. Tab stops are at least one
    // pixel apart, so next() never divides by zero.
    Layout(const TextFace& font, const std::string& text, UINT format)
        : font_(font), text_(text), format_(format),
          tab_(std::max(1, 8 * font.metrics().tmAveCharWidth)) {}

    // Where the character at `index` of a line starting at `start` begins, from the line's x.
    int offset(size_t start, size_t index) const {
        int x = 0;
        for (size_t i = start; i < index; ++i) x = next(x, text_[i]);
        return x;
    }
    int width(const Line& line) const { return offset(line.start, line.end); }

    // A tab moves to the next stop strictly after x: with stops every 48 pixels, 50 goes to 96,
    // and so does 48. The result depends on x, so widths must be summed from the line's start.
    int next(int x, char c) const {
        if (c == '\t' && (format_ & DT_EXPANDTABS)) return (x / tab_ + 1) * tab_;
        return x + font_.advance((unsigned char)c);
    }

    std::vector<Line> lines(int limit) const {
        std::vector<Line> hard;
        if (format_ & DT_SINGLELINE) {
            hard.push_back({0, text_.size()});
        } else {
            size_t start = 0;
            // Runs one past the last character so that the end of the text closes a line too.
            // "a\r\nb" gives {0, 1} and {3, 4}; an empty text gives one empty line.
            for (size_t i = 0; i <= text_.size(); ++i) {
                if (i < text_.size() && text_[i] != '\n') continue;
                size_t end = i > start && text_[i - 1] == '\r' ? i - 1 : i;
                hard.push_back({start, end});
                start = i + 1;
            }
        }
        if (!(format_ & DT_WORDBREAK)) return hard;
        std::vector<Line> wrapped;
        for (const Line& line : hard) wrap(line, limit, wrapped);
        return wrapped;
    }

private:
    // Breaks at spaces so that each piece fits `limit`; a word longer than the line stays whole.
    void wrap(Line line, int limit, std::vector<Line>& out) const {
        size_t start = line.start;
        while (true) {
            int x = 0;
            // With characters 10 wide and a limit of 30, "ab cd" overflows at 'c' (40); the last
            // space is at 2, so "ab" is put out and the next piece starts at 'c'.
            size_t i = start, lastSpace = std::string::npos;
            for (; i < line.end; ++i) {
                if (text_[i] == ' ') lastSpace = i;
                int after = next(x, text_[i]);
                // A space may pass the limit without causing a break, so blanks after a word that
                // just fits do not push that word down.
                if (after > limit && text_[i] != ' ') break;
                x = after;
            }
            if (i >= line.end) {
                out.push_back({start, line.end});
                return;
            }
            size_t end;
            // A space at the very start is no place to break, as it would put out an empty piece.
            if (lastSpace != std::string::npos && lastSpace > start) {
                end = lastSpace;
            } else {
                // The character at i is not a space, so the piece takes in at least that one and
                // the loop always moves on.
                end = i;
                while (end < line.end && text_[end] != ' ') ++end;
            }
            out.push_back({start, end});
            start = end;
            while (start < line.end && text_[start] == ' ') ++start;
            // Spaces left at the end of the line make no further piece.
            if (start >= line.end) return;
        }
    }

    const TextFace& font_;
    const std::string& text_;
    UINT format_;
    int tab_;
};

// Draws a line's characters in runs between tabs.
void draw_line(DeviceContext& dc, TextFace& font, const Layout& layout, const Shown& shown, const Line& line,
               int x, int y, UINT format) {
    size_t runStart = line.start;
    // Going up to line.end itself draws the last run, which has no tab after it. For "ab\tc" the
    // runs are "ab" and "c", each placed by its offset; the tab itself is not drawn.
    for (size_t i = line.start; i <= line.end; ++i) {
        bool tab = i < line.end && shown.text[i] == '\t' && (format & DT_EXPANDTABS);
        if (i < line.end && !tab) continue;
        if (i > runStart)
            font.draw(dc, x + layout.offset(line.start, runStart), y, shown.text.data() + runStart, int(i - runStart));
        runStart = i + 1;
    }
    for (size_t i = line.start; i < line.end; ++i)
        if (shown.underlined[i]) {
            // Offsets are from the line's start, as for the runs, so the underline falls under its
            // character even after a tab.
            int from = x + layout.offset(line.start, i);
            draw_mnemonic_underline(dc, font.metrics(), from, from + font.advance((unsigned char)shown.text[i]), y);
        }
}

}  // namespace

}  // namespace gdi

using namespace gdi;

int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
    // Not drawing_context(): a context that cannot be drawn on may still measure, and can_draw()
    // is asked below only when drawing.
    DeviceContext* dc = context_from(hdc);
    if (!dc || !text || !rect) return 0;
    if (count < 0) count = int(std::strlen(text));
    std::unique_ptr<TextFace> font = dc->device->text_face(*dc);
    if (!font) return 0;
    bool measuring = format & DT_CALCRECT;
    if (!measuring && !dc->device->can_draw()) return 0;

    Shown shown = strip_prefixes(text, count, !(format & DT_NOPREFIX));
    Layout layout(*font, shown.text, format);
    // The rectangle's width limits lines only under DT_WORDBREAK; otherwise they may run past it.
    std::vector<Line> lines = layout.lines(rect->right - rect->left);
    const TEXTMETRIC& tm = font->metrics();
    int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    int height = lineHeight * int(lines.size());

    if (measuring) {
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, layout.width(line));
        // The left and top stay; the right edge follows the widest line, so wrapped text can end
        // up narrower than the rectangle given.
        rect->right = int16_t(rect->left + widest);
        rect->bottom = int16_t(rect->top + height);
        return height;
    }

    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM) y = rect->bottom - lineHeight;
    }
    // The clip to the rectangle is made by narrowing `drawable` for this call only, leaving the
    // program's own clip alone.
    std::vector<IRect> saved = dc->drawable;
    if (!(format & DT_NOCLIP)) {
        IRect box{rect->left, rect->top, rect->right, rect->bottom};
        std::vector<IRect> inside;
        for (const IRect& r : saved)
            if (IRect part = r.intersect(box); !part.empty()) inside.push_back(part);
        dc->drawable = inside;
    }
    for (const Line& line : lines) {
        int width = layout.width(line);
        int x = rect->left;
        if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - width) / 2;
        else if (format & DT_RIGHT) x = rect->right - width;
        draw_line(*dc, *font, layout, shown, line, x, y, format);
        y += lineHeight;
    }
    // Without this, later drawing on the context would stay confined to this rectangle.
    dc->drawable = saved;
    return height;
}
