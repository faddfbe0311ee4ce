// File > Print Labels...: the stock dialog, then the print dialog on the stock's paper, then
// the labels cell by cell, through the same printer and cancel dialog as Print...
#include <cstdint>
#include <vector>

#include "addresses/addresses.h"
#include "dialogs/dialogs.h"
#include "dialogs/stock_dialog.h"
#include "mainwnd/mainwnd.h"
#include "stock/stock_print.h"
#include <translate.h>

// The n-th item of a text is the n-th record with that first line: the list sorts its items by
// their text, case aside, each after those it equals, and an item finds its record by that text
// alone.
std::vector<const LabelRecord*> LabelsInListOrder() {
    std::vector<const LabelRecord*> labels;
    int count = int(SendMessage(hwndList, LB_GETCOUNT, 0, 0));
    for (int item = 0; item < count; ++item) {
        char text[40] = "";
        if (SendMessage(hwndList, LB_GETTEXTLEN, WPARAM(item), 0) >= LPARAM(sizeof text)) continue;
        SendMessage(hwndList, LB_GETTEXT, WPARAM(item), PTR_LPARAM(text));
        int before = 0;
        for (int earlier = 0; earlier < item; ++earlier) {
            char other[40] = "";
            if (SendMessage(hwndList, LB_GETTEXTLEN, WPARAM(earlier), 0) >= LPARAM(sizeof other)) continue;
            SendMessage(hwndList, LB_GETTEXT, WPARAM(earlier), PTR_LPARAM(other));
            if (lstrcmp(other, text) == 0) ++before;
        }
        for (int16_t i = 0; i < nRecords; ++i)
            if (lstrcmp(lpRecords[i].Line[0], text) == 0 && before-- == 0) {
                labels.push_back(&lpRecords[i]);
                break;
            }
    }
    return labels;
}

namespace {

void RunStockJob(HWND hwnd, StockJob& job) {
    PRINTDLG pd = PrintDialogRecord(hwnd);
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
    } else if (int16_t record = SelectedRecord(); record >= 0) {
        labels.assign(size_t(choice.nTimes), &lpRecords[record]);
    }
    StockJob job = {choice.stock, choice.settings, choice.bTestPage, labels.data(), int16_t(labels.size())};
    RunStockJob(hwnd, job);
}
