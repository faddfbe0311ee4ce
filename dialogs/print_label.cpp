// Printing the selected label as many times as the print dialog asks, one under the other
// down the page, no label cut by a page end.
#include <commdlg.h>

#include "dialogs/dialogs.h"
#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
#include <translate.h>

namespace {

// Draws the copies down the pages; a label that would run past the page's last line starts
// the next page, unless it is the first of its page (a page too short for one label still
// takes one). The last page is left open for the caller to end.
void PrintCopies(HDC hdc, int16_t found, int16_t nCopies, int16_t xLeft, int16_t cyPrint,
                 int16_t linesPerPage) {
    int16_t line = 0;  // the page's line the next label starts on
    for (int16_t k = 0; k < nCopies; ++k) {
        if (line > 0 && line + 4 > linesPerPage) {
            Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr);
            line = 0;
        }
        for (int16_t n = 0; n < 4; ++n) {
            LPCSTR text = lpRecords[found].Line[n];
            TextOut(hdc, xLeft, int16_t((line + n) * cyPrint), text, lstrlen(text));
        }
        // Four text lines and two empty ones per label.
        line = int16_t(line + 6);
    }
}

}  // namespace

void PrintSelectedLabel(HWND hwnd) {
    PRINTDLG pd = PrintDialogRecord(hwnd);
    if (!PrintDlg(&pd)) return;

    TEXTMETRIC tm;
    GetTextMetrics(pd.hDC, &tm);
    int16_t xLeft = tm.tmAveCharWidth;
    int16_t cyPrint = int16_t(tm.tmHeight + tm.tmExternalLeading);

    // The lines are counted on the printable part of the page, where the device's origin is:
    // counted on the whole sheet, the last label would run into the bottom margin.
    int16_t pageHeight = int16_t(GetDeviceCaps(pd.hDC, VERTRES));
    // A font without height would divide by zero; every label then ends its page.
    int16_t linesPerPage = cyPrint ? int16_t(pageHeight / cyPrint) : 0;

    FARPROC lpAbortDlg, lpAbortProc;
    if (!StartPrintJob(hwnd, pd, lpAbortDlg, lpAbortProc)) return;

    // Of two labels with the same first line the older one prints.
    int16_t found = SelectedRecord();
    if (found < 0) {
        // The table lost the selected label: print nothing rather than some other one.
        Escape(pd.hDC, ABORTDOC, 0, LPCSTR(nullptr), nullptr);
        EndPrintJob(hwnd, pd, lpAbortDlg, lpAbortProc);
        MessageBox(hwnd, _("No label to print"), AppCaption, MB_ICONEXCLAMATION);
        return;
    }

    // The copies all print even when the user cancels: the platform stops the output at its
    // next call of the abort procedure and fails the page ends after it.
    int16_t nCopies = int16_t(pd.nCopies);
    if (nCopies > 0) {
        PrintCopies(pd.hDC, found, nCopies, xLeft, cyPrint, linesPerPage);
        if (Escape(pd.hDC, NEWFRAME, 0, LPCSTR(nullptr), nullptr) < 0) MessageBeep(0);
        Escape(pd.hDC, ENDDOC, 0, LPCSTR(nullptr), nullptr);
    } else {
        // Nothing to print: no empty page goes to the printer, and there is nothing to say.
        Escape(pd.hDC, ABORTDOC, 0, LPCSTR(nullptr), nullptr);
    }

    EndPrintJob(hwnd, pd, lpAbortDlg, lpAbortProc);
}
