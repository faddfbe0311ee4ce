// The question before a command drops a table that holds changes no file has.
#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
#include <translate.h>

// Whether the command that would drop the table may go on. Yes saves through the Save
// command, and a save that fails or is cancelled stops the command; No drops the changes;
// Cancel stops. Without such changes nothing is asked.
BOOL QuerySaveChanges(HWND hwnd) {
    if (!bUnsaved) return TRUE;
    char prompt[1024];
    if (bFileOpen) wsprintf(prompt, _("Save changes to %s?"), szFileName);
    else lstrcpy(prompt, _("Save the new labels?"));
    switch (MessageBox(hwnd, prompt, AppCaption, MB_ICONQUESTION | MB_YESNOCANCEL)) {
    case IDYES: return SaveCommand(hwnd);
    case IDNO: return TRUE;
    default: return FALSE;
    }
}
