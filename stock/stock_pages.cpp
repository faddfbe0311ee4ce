// A job's labels cell by cell over the sheets: the first sheet from the start position, every
// later one from its first cell; a roll is a sheet of one cell.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "stock/stock_print.h"

namespace {

// Where the device draws: units to the inch, and the printable area's offset from the
// sheet's corner, which is where the device's origin lies.
struct Device {
    int dpi = 300;
    POINT origin = {0, 0};
};

Device DeviceOf(HDC hdc) {
    Device d;
    d.dpi = GetDeviceCaps(hdc, LOGPIXELSX);
    if (d.dpi <= 0) d.dpi = 300;
    POINT offset = {0, 0};
    if (Escape(hdc, GETPRINTINGOFFSET, 0, LPCSTR(nullptr), &offset) > 0) d.origin = offset;
    return d;
}

// Points in device units, rounded to the nearest; false for what no context's coordinates hold.
bool ToUnits(double points, int dpi, long long& units) {
    double exact = points * dpi / 72;
    if (!std::isfinite(exact) || std::abs(exact) > 1e9) return false;
    units = std::llround(exact);
    return true;
}

int Units(double points, int dpi) {
    long long units = 0;
    return ToUnits(points, dpi, units) && units >= INT16_MIN && units <= INT16_MAX ? int(units) : 0;
}

// The cell in device units, moved by the user's offsets (tenths of a millimetre); FALSE when
// some edge of it lies beyond what a RECT holds, which a larger sheet than a context can
// address, or a device of a finer resolution, would give.
BOOL CellRect(const StockJob& job, const StockCell& cell, const Device& d, RECT& r) {
    double mm = 72 / 25.4;
    double x = cell.x + job.settings.nOffsetX * mm / 10, y = cell.y + job.settings.nOffsetY * mm / 10;
    long long left, top, width, height;
    if (!ToUnits(x, d.dpi, left) || !ToUnits(y, d.dpi, top) || !ToUnits(job.stock->label_width, d.dpi, width) ||
        !ToUnits(job.stock->label_height, d.dpi, height))
        return FALSE;
    left -= d.origin.x, top -= d.origin.y;
    for (long long edge : {left, top, left + width, top + height})
        if (edge < INT16_MIN || edge > INT16_MAX) return FALSE;
    r.left = int16_t(left), r.top = int16_t(top);
    r.right = int16_t(left + width), r.bottom = int16_t(top + height);
    return TRUE;
}

// Text keeps clear of the cut: the template's margin, and never less than 1.5 mm.
int TextMargin(const LabelStock& stock, int dpi) { return Units(std::max(stock.margin, 1.5 * 72 / 25.4), dpi); }

void DrawOutline(HDC hdc, const LabelStock& stock, const RECT& r) {
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    if (stock.shape == StockShape::Round)
        Ellipse(hdc, r.left, r.top, r.right, r.bottom);
    else
        Rectangle(hdc, r.left, r.top, r.right, r.bottom);
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    int arm = std::min(r.right - r.left, r.bottom - r.top) / 8;
    MoveTo(hdc, cx - arm, cy);
    LineTo(hdc, cx + arm + 1, cy);
    MoveTo(hdc, cx, cy - arm);
    LineTo(hdc, cx, cy + arm + 1);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
}

}  // namespace

int16_t FirstCell(const StockJob& job) {
    const LabelStock& s = *job.stock;
    if (s.roll || s.layouts.empty()) return 0;
    int across = s.layouts[0].nx;
    int cell = (job.settings.nStartRow - 1) * across + (job.settings.nStartColumn - 1);
    if (job.settings.nStartColumn > across || cell < 0 || cell >= s.labels_per_sheet()) return 0;
    return int16_t(cell);
}

int DrawStockPages(HDC hdc, const StockJob& job, int16_t* setSmaller) {
    if (setSmaller) *setSmaller = 0;
    std::vector<StockCell> cells = sheet_cells(*job.stock);
    if (cells.empty()) return 1;
    Device d = DeviceOf(hdc);
    std::vector<RECT> rects(cells.size());
    for (size_t i = 0; i < cells.size(); ++i)
        if (!CellRect(job, cells[i], d, rects[i])) return SP_ERROR;
    int margin = TextMargin(*job.stock, d.dpi);
    if (job.bTestPage) {
        for (const RECT& r : rects) DrawOutline(hdc, *job.stock, r);
        return Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr);
    }
    // Every cell has the label's size, so the sizes are worked out on the first.
    int chosen = job.settings.nTextSize > 0 ? Units(job.settings.nTextSize, d.dpi) : 0;
    LabelTextSizes sizes = SizeLabelText(hdc, rects[0], margin, job.labels, job.nLabels,
                                         job.settings.szFace, chosen, Units(MIN_TEXT_SIZE, d.dpi),
                                         Units(MIN_ALONE_TEXT_SIZE, d.dpi));
    if (setSmaller) *setSmaller = sizes.nSmaller;
    HFONT sheetFont = MakeLabelFont(job.settings.szFace, sizes.sheet);
    int result = 1;
    size_t cell = size_t(FirstCell(job));
    long long total = job.nLabels > 0 ? (long long)job.nLabels * std::max(job.nCopies, 1) : 0;
    for (long long i = 0; i < total && result > 0; ++i) {
        if (cell == cells.size()) {
            result = Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr);
            cell = 0;
        }
        size_t label = size_t(i % job.nLabels);
        int height = sizes.heights[label];
        HFONT font = height == sizes.sheet ? sheetFont : MakeLabelFont(job.settings.szFace, height);
        DrawLabelText(hdc, rects[cell], margin, *job.labels[label], font);
        if (font != sheetFont) DeleteObject(font);
        ++cell;
    }
    DeleteObject(sheetFont);
    if (total > 0 && result > 0) result = Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr);
    return result;
}
