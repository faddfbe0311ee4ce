// One label's four lines in its cell, and the sizes a job's labels print at: one for every
// label of the job, the largest at which all of them fit, so that a sheet reads as one, and a
// smaller one only for a label that does not fit at it.
#include <algorithm>
#include <map>

#include "stock/stock_print.h"

namespace {

int LineWidth(HDC hdc, LPCSTR text, int count) { return count ? LOWORD(GetTextExtent(hdc, text, count)) : 0; }

RECT InnerRect(const RECT& cell, int margin) {
    return RECT{int16_t(cell.left + margin), int16_t(cell.top + margin), int16_t(cell.right - margin),
                int16_t(cell.bottom - margin)};
}

// The character height at which the four lines fit `width` x `height`, not below `minimum`.
int FittingHeight(HDC hdc, const LabelRecord& record, LPCSTR face, int width, int height, int minimum) {
    int size = height * 10 / 48;  // four lines with a fifth of a line between
    for (int tries = 0; tries < 6 && size > minimum; ++tries) {
        HFONT font = MakeLabelFont(face, size);
        HFONT old = SelectObject(hdc, font);
        TEXTMETRIC tm;
        GetTextMetrics(hdc, &tm);
        int widest = 0;
        for (int n = 0; n < 4; ++n) {
            int w = LineWidth(hdc, record.Line[n], lstrlen(record.Line[n]));
            if (w > widest) widest = w;
        }
        SelectObject(hdc, old);
        DeleteObject(font);
        int pitch = tm.tmHeight + tm.tmExternalLeading;
        // Scale down by what is too wide or too high, whichever is more; a little under, so
        // that rounding in the font's metrics cannot push it over again.
        long fitted = size;
        if (widest > width) fitted = long(size) * width / widest;
        if (pitch > 0 && 4 * pitch > height) fitted = std::min<long>(fitted, long(size) * height / (4 * pitch));
        if (fitted >= size) break;
        size = int(fitted) - (tries > 0 ? 1 : 0);
    }
    return size < minimum ? minimum : size;
}

}  // namespace

HFONT MakeLabelFont(LPCSTR face, int height) {
    LOGFONT lf = {};
    lf.lfHeight = int16_t(-height);  // the character height, as a point size gives it
    lf.lfWeight = 400;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpyn(lf.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirect(&lf);
}

LabelTextSizes SizeLabelText(HDC hdc, const RECT& cell, int margin, const LabelRecord* const* labels, int16_t count,
                             LPCSTR face, int chosen, int sheetMinimum, int aloneMinimum) {
    LabelTextSizes sizes;
    RECT inner = InnerRect(cell, margin);
    int width = inner.right - inner.left, height = inner.bottom - inner.top;
    if (width <= 0 || height <= 0 || count <= 0) return sizes;
    // A label printed many times is measured once.
    std::map<const LabelRecord*, int> fitting;
    for (int16_t i = 0; i < count; ++i)
        if (!fitting.count(labels[i])) fitting[labels[i]] = FittingHeight(hdc, *labels[i], face, width, height, aloneMinimum);
    sizes.sheet = height;
    for (const auto& [label, fits] : fitting) sizes.sheet = std::min(sizes.sheet, fits);
    sizes.sheet = chosen > 0 ? chosen : std::max(sizes.sheet, sheetMinimum);
    sizes.heights.resize(size_t(count));
    for (int16_t i = 0; i < count; ++i) {
        sizes.heights[size_t(i)] = std::min(sizes.sheet, fitting[labels[i]]);
        if (sizes.heights[size_t(i)] < sizes.sheet) ++sizes.nSmaller;
    }
    return sizes;
}

void DrawLabelText(HDC hdc, const RECT& cell, int margin, const LabelRecord& record, HFONT font) {
    RECT inner = InnerRect(cell, margin);
    int width = inner.right - inner.left, height = inner.bottom - inner.top;
    if (width <= 0 || height <= 0) return;
    HFONT old = SelectObject(hdc, font);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    int pitch = tm.tmHeight + tm.tmExternalLeading;
    // The block of four lines centred in the cell's height, from its top where it is taller.
    int top = inner.top + (4 * pitch < height ? (height - 4 * pitch) / 2 : 0);
    for (int n = 0; n < 4; ++n) {
        int y = top + n * pitch;
        if (y + tm.tmHeight > cell.bottom) break;  // never into the next label
        LPCSTR text = record.Line[n];
        int count = lstrlen(text);
        while (count > 0 && LineWidth(hdc, text, count) > width) --count;
        TextOut(hdc, inner.left, y, text, count);
    }
    SelectObject(hdc, old);
}
