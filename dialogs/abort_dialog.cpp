// The cancel dialog of a print job and the abort procedure that keeps it working while the
// platform outputs the pages.
#include "dialogs/dialogs.h"
#include "labels/labels.h"
#include "res/resource.h"

// Called by the platform while it outputs a page. The main window is disabled meanwhile, so
// the messages dispatched here can only repaint windows or reach the cancel dialog.
BOOL ABORTPROC(HDC hdc, int code) {
    MSG msg;
    while (!PrintCancelled) {
        if (!PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) break;
        if (IsDialogMessage(AbortDialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return !PrintCancelled;
}

BOOL ABORTDLG(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        CenterDialog(hwnd);
        SetFocus(GetDlgItem(hwnd, IDC_ABORT_CANCEL));
        SetDlgItemText(hwnd, IDC_ABORT_FILENAME, szFileName);
        return 1;

    // Any command cancels: the Cancel button, Enter or Esc. The dialog stays up until the
    // job has been ended.
    case WM_COMMAND:
        PrintCancelled = 1;
        return 1;
    }
    return 0;
}
