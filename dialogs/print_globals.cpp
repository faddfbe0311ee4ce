/*
 * Holds the cancel flag and dialog handle that StartPrintJob, ABORTDLG and ABORTPROC share.
 */
#include "dialogs/dialogs.h"

int16_t PrintCancelled;
HWND AbortDialog;
