/*
 * Works out how much wider a dialog must be for its texts to fit, and stretches its layout by that
 * much. widening_for_texts measures the items in the dialog's font and gives one factor in
 * thousandths, 1000 for no change; widen_layout then applies it to horizontal coordinates alone.
 * build_dialog runs both in that order, before the window exists.
 */
#include "dialog_growth.h"

#include <strings.h>

#include <algorithm>

#include "user/metrics.h"

namespace user {

namespace {

constexpr int checkBoxAndGap = 13 + 4;  // a check box or radio button's box before its text

bool is_static_text(const DialogItemLayout& item) {
    DWORD kind = item.style & 0x0F;
    return strcasecmp(item.class_name.c_str(), "static") == 0 &&
           (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP);
}

int text_width(HDC dc, const std::string& text, UINT format) {
    RECT r{0, 0, 0, 0};
    DrawText(dc, text.c_str(), int(text.size()), &r, format | DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left;
}

// The smallest width at which a text that wraps keeps within `height`, up to three times `width`.
int wrapped_width(HDC dc, const std::string& text, UINT format, int width, int height) {
    // Tries widths in steps of a fiftieth: from 200 pixels, 204, 208 and so on below 600. The test
    // of r.right matters for a single long word, which cannot wrap and makes the rectangle wider
    // than asked.
    for (int w = width; w < 3 * width; w += std::max(1, width / 50)) {
        RECT r{0, 0, int16_t(w), 0};
        DrawText(dc, text.c_str(), int(text.size()), &r, format | DT_CALCRECT | DT_WORDBREAK);
        if (r.bottom <= height && r.right <= w) return w;
    }
    return 3 * width;
}

// The width the item's text needs, or 0 where its width is not the text's to say.
int needed_width(HDC dc, const DialogItemLayout& item, int lineHeight) {
    if (item.text.empty()) return 0;
    int width = item.rect.width(), height = item.rect.height();
    if (is_static_text(item)) {
        UINT format = (item.style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
        if (height < 2 * lineHeight) return text_width(dc, item.text, format);
        return wrapped_width(dc, item.text, format, width, height);
    }
    if (strcasecmp(item.class_name.c_str(), "button") != 0) return 0;
    switch (item.style & 0x0F) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: return text_width(dc, item.text, 0) + 6;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON: return checkBoxAndGap + text_width(dc, item.text, 0) + 1;
    case BS_GROUPBOX: return 8 + text_width(dc, item.text, 0) + 6;
    default: return 0;
    }
}

}  // namespace

int widening_for_texts(const DialogLayout& layout) {
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    HFONT old = layout.font ? SelectObject(ic, layout.font) : HFONT();
    TEXTMETRIC tm{};
    GetTextMetrics(ic, &tm);
    int perMille = 1000;
    for (const DialogItemLayout& item : layout.items) {
        int needed = needed_width(ic, item, tm.tmHeight), width = item.rect.width();
        // The neediest item decides for the whole dialog. The division rounds up so that its text
        // still fits: 80 pixels needed in 70 give 1143, not 1142.
        if (needed > width && width > 0) perMille = std::max(perMille, (needed * 1000 + width - 1) / width);
    }
    if (old) SelectObject(ic, old);
    DeleteDC(ic);
    if (perMille == 1000) return perMille;
    // The dialog with its frame within the screen's width.
    Decoration d = decoration_for(layout.style, layout.ex_style, false, false);
    int room = GetSystemMetrics(SM_CXSCREEN) - d.left - d.right, width = std::max(1, layout.client.width());
    // Limited to what the screen holds, but never below 1000, so a dialog already too wide is not
    // shrunk.
    return std::max(1000, std::min(perMille, room * 1000 / width));
}

void widen_layout(DialogLayout& layout, int perMille) {
    if (perMille == 1000) return;
    // Rounds to the nearest pixel: 75 at 1143 becomes 86. Edges are scaled instead of widths, so
    // neighbours that touch still do.
    auto wide = [perMille](int x) { return int((long(x) * perMille + 500) / 1000); };
    for (DialogItemLayout& item : layout.items) {
        item.rect.left = wide(item.rect.left);
        item.rect.right = wide(item.rect.right);
    }
    int width = layout.client.width(), grown = wide(width);
    // Half the growth goes to the left, keeping the dialog centred where it was. At 1500, 50 to
    // 450 becomes -50 to 550, which is then moved to 0 to 600.
    layout.client.left -= (grown - width) / 2;
    layout.client.right = layout.client.left + grown;
    if (layout.client.left < 0) {
        layout.client.right -= layout.client.left;
        layout.client.left = 0;
    }
    layout.wide_per_mille = perMille;
}

}  // namespace user
