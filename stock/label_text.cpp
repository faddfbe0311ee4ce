// One label's four lines in its cell: the largest size of the face that fits the cell's
// height and its longest line, and a line that still does not fit cut at the cell's edge.
#include <algorithm>

#include "stock/stock_print.h"

namespace {

HFONT MakeFace(LPCSTR face, int height) {
    LOGFONT lf = {};
    lf.lfHeight = int16_t(-height);  // the character height, as a point size gives it
    lf.lfWeight = 400;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpyn(lf.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirect(&lf);
}

int LineWidth(HDC hdc, LPCSTR text, int count) { return count ? LOWORD(GetTextExtent(hdc, text, count)) : 0; }

// The character height at which the four lines fit `width` x `height`, not below `minimum`.
int FittingHeight(HDC hdc, const LabelRecord& record, LPCSTR face, int width, int height, int minimum) {
    int size = height * 10 / 48;  // four lines with a fifth of a line between
    for (int tries = 0; tries < 6 && size > minimum; ++tries) {
        HFONT font = MakeFace(face, size);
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

void DrawLabelText(HDC hdc, const RECT& cell, int margin, const LabelRecord& record, LPCSTR face,
                   int minimumHeight) {
    RECT inner = {int16_t(cell.left + margin), int16_t(cell.top + margin), int16_t(cell.right - margin),
                  int16_t(cell.bottom - margin)};
    int width = inner.right - inner.left, height = inner.bottom - inner.top;
    if (width <= 0 || height <= 0) return;
    int size = FittingHeight(hdc, record, face, width, height, minimumHeight);

    HFONT font = MakeFace(face, size);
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
    DeleteObject(font);
}
