// The Print Labels dialog, resource STOCK: what to print, the stock, the first free label of a
// partly used sheet, the offsets, the face and the text size, the order and the home country,
// with a preview of the first sheet.
#pragma once

#include <string>
#include <vector>

#include "stock/stock_print.h"

struct StockChoice {
    StockSettings settings;
    const LabelStock* stock;
    BOOL bEveryLabel;  // else the selected label nTimes times
    int16_t nTimes;
    BOOL bTestPage;    // Test page was pressed, not Print
    BOOL bPostcodeOrder;  // every label by country, postcode and name, else in list order
    std::string home;     // the home country's code, for postcode order
};

// Runs the dialog from `choice.settings`; FALSE when the user cancelled.
BOOL ChooseStock(HWND owner, StockChoice& choice);
BOOL STOCKDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// File > Print Labels...: the stock dialog, then the print dialog, then the job.
void PrintLabelsCommand(HWND hwnd);
// The records of the table in the order the label list shows them.
std::vector<const LabelRecord*> LabelsInListOrder();
