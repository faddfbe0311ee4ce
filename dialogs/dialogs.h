// Printing with its cancel dialog, the About box, and placing dialogs over the main window.
#pragma once

#include <windows.h>
#include <commdlg.h>

BOOL ABOUTDBPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CenterDialog(HWND dialog);

extern int16_t PrintCancelled;
extern HWND AbortDialog;

void PrintSelectedLabel(HWND hwnd);

// The print dialog's record for a job that the dialog gives a printer context for.
PRINTDLG PrintDialogRecord(HWND owner);
// Every print job's start (the abort procedure, STARTDOC, the cancel dialog shown and the main
// window disabled; FALSE, with the user told and everything released, when it cannot start)
// and its end (the main window enabled, the cancel dialog gone, everything released).
BOOL StartPrintJob(HWND hwnd, PRINTDLG& pd, FARPROC& lpAbortDlg, FARPROC& lpAbortProc);
void EndPrintJob(HWND hwnd, PRINTDLG& pd, FARPROC lpAbortDlg, FARPROC lpAbortProc);
void ReleasePrintJob(PRINTDLG& pd, FARPROC lpAbortDlg, FARPROC lpAbortProc);
BOOL ABORTPROC(HDC hdc, int code);
BOOL ABORTDLG(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
