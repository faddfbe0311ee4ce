// File > Print Labels...: the stock dialog, then the print dialog on the stock's paper, then
// the labels cell by cell, through the same printer and cancel dialog as Print...
#include <cstdint>
#include <vector>

#include "addresses/addresses.h"
#include "dialogs/dialogs.h"
#include "mainwnd/mainwnd.h"
#include "stock/stock_dialog.h"
#include "stock/stock_print.h"
#include <translate.h>

namespace {

// Carries the Print Labels command from the stock dialog to the finished print job.
// PrintLabelsCommand loads the settings, lets the user choose, saves them and gathers pointers to
// the records to print. RunStockJob then shows the print dialog on the stock's paper, repeats the
// labels for the copies and draws between StartPrintJob and EndPrintJob. Jobs hold pointers into
// lpRecords, so the table must not change while one runs.
const LabelRecord* SelectedRecord() {
    for (int16_t i = 0; i < nRecords; ++i)
        if (lstrcmp(lpRecords[i].Line[0], szSelected) == 0) return &lpRecords[i];
    return nullptr;
}

void RunStockJob(HWND hwnd, StockJob& job) {
    PRINTDLG pd = {};
    pd.lStructSize = 52;
    pd.hwndOwner = hwnd;
    pd.Flags = PD_RETURNDC;
    pd.hDevMode = StockPaper(*job.stock);
    if (!PrintDlg(&pd)) {
        if (pd.hDevMode) GlobalFree(pd.hDevMode);
        return;
    }
    // The print dialog's copies: the whole set of labels that many times.
    if (!job.bTestPage) job.nCopies = int(pd.nCopies);
    FARPROC lpAbortDlg, lpAbortProc;
    if (!StartPrintJob(hwnd, pd, lpAbortDlg, lpAbortProc)) return;
    int16_t smaller = 0;
    bool drawn = false;
    if (job.nLabels > 0 || job.bTestPage) {
        int result = DrawStockPages(pd.hDC, job, &smaller);
        if (result < 0) MessageBeep(0);
        drawn = result > 0;
        Escape(pd.hDC, ENDDOC, 0, LPCSTR(nullptr), nullptr);
    } else {
        Escape(pd.hDC, ABORTDOC, 0, LPCSTR(nullptr), nullptr);
    }
    EndPrintJob(hwnd, pd, lpAbortDlg, lpAbortProc);
    // The sheet is set in one size: the labels too long for it were set smaller alone.
    if (drawn && smaller > 0) {
        char text[128];
        wsprintf(text, smaller == 1 ? _("1 label was set smaller to fit.") : _("%d labels were set smaller to fit."),
                 int(smaller));
        MessageBox(hwnd, text, AppCaption, MB_OK | MB_ICONINFORMATION);
    }
}

}  // namespace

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


void PrintLabelsCommand(HWND hwnd) {
    if (nRecords == 0) {
        MessageBox(hwnd, _("There are no labels to print.\nType a label or open a label file first."),
                   AppCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    StockChoice choice;
    LoadStockSettings(choice.settings);
    if (!ChooseStock(hwnd, choice)) return;
    if (!SaveStockSettings(choice.settings))
        MessageBox(hwnd, _("The label settings could not be saved for the next time."), AppCaption, MB_OK | MB_ICONEXCLAMATION);

    std::vector<const LabelRecord*> labels;
    // The home country chosen is kept for the next time, in this dialog and in Import's.
    if (choice.home != HomeCountry() && !SaveHomeCountry(choice.home))
        MessageBox(hwnd, _("The home country could not be saved for the next time."), AppCaption, MB_OK | MB_ICONEXCLAMATION);
    if (choice.bEveryLabel) {
        labels = LabelsInListOrder();
        if (choice.bPostcodeOrder) PutInPostcodeOrder(labels, choice.home);
    } else if (const LabelRecord* record = SelectedRecord()) {
        labels.assign(size_t(choice.nTimes), record);
    }
    StockJob job = {choice.stock, choice.settings, choice.bTestPage, labels.data(), int16_t(labels.size())};
    RunStockJob(hwnd, job);
}
