// The paper a stock is printed on, as the print dialog and CreateDC are asked for it.
#include <commdlg.h>

#include <cstdint>

#include "stock/stock_print.h"

// Tenths of a millimetre. A product's sheet is at most a metre long (stock_problem), well within
// what the fields hold; a size beyond them asks for no paper rather than a wrong one.
HGLOBAL StockPaper(const LabelStock& stock) {
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODE));
    auto* mode = static_cast<DEVMODE*>(GlobalLock(block));
    if (!mode) return block;
    mode->dmSize = UINT(sizeof(DEVMODE));
    double width = stock.page_width * 254 / 72, length = stock.page_height * 254 / 72;
    if (width >= 1 && width < INT16_MAX && length >= 1 && length < INT16_MAX) {
        mode->dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH;
        mode->dmPaperWidth = int16_t(width + 0.5);
        mode->dmPaperLength = int16_t(length + 0.5);
    }
    GlobalUnlock(block);
    return block;
}
