// The first sheet of a job, drawn small in the stock dialog: the sheet, its cells, the cells a
// partly used sheet has lost in grey, and the labels that will print there.
#include <algorithm>

#include "stock/stock_print.h"

namespace {

// Maps the sheet's points to pixels; left and top are where the sheet's corner lies in the same
// coordinates as the frame.
struct Scale {
    double factor;  // pixels a point
    int left, top;
};

// The near edges are cut to whole pixels and the far edges rounded: at factor 0.45, x = 7 and
// width = 10 give left 3 (from 3.15) and right 8 (from 7.65).
RECT ToFrame(const Scale& s, double x, double y, double width, double height) {
    RECT r;
    r.left = int16_t(s.left + int(x * s.factor));
    r.top = int16_t(s.top + int(y * s.factor));
    r.right = int16_t(s.left + int((x + width) * s.factor + 0.5));
    r.bottom = int16_t(s.top + int((y + height) * s.factor + 0.5));
    return r;
}

}  // namespace

void DrawSheetPreview(HDC hdc, const RECT& frame, const StockJob& job) {
    const LabelStock& stock = *job.stock;
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    if (width <= 2 || height <= 2 || stock.page_width <= 0 || stock.page_height <= 0) return;
    Scale s;
    // The smaller ratio lets the whole sheet fit both ways; the 2 pixels held back leave room for
    // its outline.
    s.factor = std::min((width - 2) / stock.page_width, (height - 2) / stock.page_height);
    s.left = frame.left + (width - int(stock.page_width * s.factor)) / 2;
    s.top = frame.top + (height - int(stock.page_height * s.factor)) / 2;

    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    RECT sheet = ToFrame(s, 0, 0, stock.page_width, stock.page_height);
    // Rectangle leaves out the right and bottom edges it is given, hence the 1 added to each.
    Rectangle(hdc, sheet.left, sheet.top, sheet.right + 1, sheet.bottom + 1);

    HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    SelectObject(hdc, grey);
    std::vector<StockCell> cells = sheet_cells(stock);
    size_t first = size_t(FirstCell(job));
    double mm = 72 / 25.4;
    // Tenths of a millimetre to points: an offset of 10 is 1 mm, about 2.83 points. Only the cells
    // move, not the sheet.
    double dx = job.settings.nOffsetX * mm / 10, dy = job.settings.nOffsetY * mm / 10;
    // The labels of this sheet in one size where they fit, as they print.
    size_t room = cells.size() > first ? cells.size() - first : 0;
    // With 21 cells, first = 5 and 30 labels, 16 are shown. A negative count becomes 0, and a test
    // page shows empty cells.
    int16_t shown = job.bTestPage ? 0 : int16_t(std::min(room, size_t(std::max<int16_t>(job.nLabels, 0))));
    int margin = std::max(1, int(std::max(stock.margin, 1.5 * mm) * s.factor));
    LabelTextSizes sizes;
    HFONT sheetFont = HFONT();
    if (shown > 0) {
        // At least 1 pixel, since 0 stands for no chosen size.
        int chosen = job.settings.nTextSize > 0 ? std::max(1, int(job.settings.nTextSize * s.factor + 0.5)) : 0;
        sizes = SizeLabelText(hdc, ToFrame(s, 0, 0, stock.label_width, stock.label_height), margin, job.labels, shown,
                              job.settings.szFace, chosen, 4, 4);
        sheetFont = MakeLabelFont(job.settings.szFace, sizes.sheet);
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        SelectObject(hdc, GetStockObject(i < first ? LTGRAY_BRUSH : NULL_BRUSH));
        RECT r = ToFrame(s, cells[i].x + dx, cells[i].y + dy, stock.label_width, stock.label_height);
        if (stock.shape == StockShape::Round)
            Ellipse(hdc, r.left, r.top, r.right, r.bottom);
        else
            Rectangle(hdc, r.left, r.top, r.right, r.bottom);
        // This wraps round to a huge number for cells before the first, so i >= first is tested
        // before it is used.
        size_t label = i - first;
        if (i >= first && label < size_t(shown)) {
            int height = sizes.heights[label];
            HFONT font = height == sizes.sheet ? sheetFont : MakeLabelFont(job.settings.szFace, height);
            DrawLabelText(hdc, r, margin, *job.labels[label], font);
            if (font != sheetFont) DeleteObject(font);
        }
    }
    if (sheetFont) DeleteObject(sheetFont);
    // The grey pen must be out of the context before it is deleted.
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(grey);
}
