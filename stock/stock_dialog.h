// The Print Labels dialog, resource STOCK: what to print, the stock, the first free label of a
// partly used sheet, the offsets, the face and the text size, with a preview of the first sheet.
#pragma once

#include "stock/stock_print.h"

struct StockChoice {
    StockSettings settings;
    const LabelStock* stock;
    BOOL bEveryLabel;  // else the selected label nTimes times
    int16_t nTimes;
    BOOL bTestPage;    // Test page was pressed, not Print
};

// Runs the dialog from `choice.settings`; FALSE when the user cancelled.
BOOL ChooseStock(HWND owner, StockChoice& choice);
BOOL STOCKDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
