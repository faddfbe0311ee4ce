// What every print job of the program shares: the start with its cancel dialog, and the end
// that gives everything back, whichever way the job went.
#include "dialogs/dialogs.h"
#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
#include <translate.h>

// A fresh record each time, so every job starts from the default printer.
PRINTDLG PrintDialogRecord(HWND owner) {
    PRINTDLG pd = {};
    pd.lStructSize = 52;
    pd.hwndOwner = owner;
    pd.Flags = PD_RETURNDC;
    return pd;
}

void ReleasePrintJob(PRINTDLG& pd, FARPROC lpAbortDlg, FARPROC lpAbortProc) {
    FreeProcInstance(lpAbortDlg);
    FreeProcInstance(lpAbortProc);
    DeleteDC(pd.hDC);
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
}

BOOL StartPrintJob(HWND hwnd, PRINTDLG& pd, FARPROC& lpAbortDlg, FARPROC& lpAbortProc) {
    lpAbortDlg = MakeProcInstance(FARPROC(ABORTDLG), hInst);
    lpAbortProc = MakeProcInstance(FARPROC(ABORTPROC), hInst);
    Escape(pd.hDC, SETABORTPROC, 0, lpAbortProc, nullptr);

    if (Escape(pd.hDC, STARTDOC, lstrlen(AppCaption), AppCaption, nullptr) < 0) {
        MessageBox(hwnd, _("Unable to start print job"), AppCaption, MB_ICONSTOP);
        ReleasePrintJob(pd, lpAbortDlg, lpAbortProc);
        return FALSE;
    }
    PrintCancelled = 0;

    AbortDialog = CreateDialog(hInst, "Abort", hwnd, lpAbortDlg);
    if (!AbortDialog) {
        MessageBox(hwnd, _("NULL Abort window handle"), AppCaption, MB_ICONSTOP);
        // Nothing half-done may reach the printer.
        Escape(pd.hDC, ABORTDOC, 0, LPCSTR(nullptr), nullptr);
        ReleasePrintJob(pd, lpAbortDlg, lpAbortProc);
        return FALSE;
    }
    ShowWindow(AbortDialog, SW_SHOWNORMAL);
    EnableWindow(hwnd, FALSE);
    return TRUE;
}

void EndPrintJob(HWND hwnd, PRINTDLG& pd, FARPROC lpAbortDlg, FARPROC lpAbortProc) {
    EnableWindow(hwnd, TRUE);
    DestroyWindow(AbortDialog);
    ReleasePrintJob(pd, lpAbortDlg, lpAbortProc);
}
