// The question before a command drops a table or a form that holds changes no file has.
#include <cstring>

#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include <translate.h>

BOOL ReadUnstoredForm(LabelRecord* record) {
    std::memset(record, 0, sizeof *record);
    BOOL typed = FALSE;
    for (int i = 0; i < 4; ++i)
        if (GetWindowText(hwndFields[i], record->Line[i], 38) > 0) typed = TRUE;
    if (!typed) return FALSE;
    // A selected label shown as it is stored holds nothing new.
    if (bSelected && nCurrent < nRecords && lpRecords) {
        for (int i = 0; i < 4; ++i)
            if (lstrcmp(record->Line[i], lpRecords[nCurrent].Line[i]) != 0) return TRUE;
        return FALSE;
    }
    return TRUE;
}

BOOL FormHoldsUnstoredText() {
    LabelRecord form;
    return ReadUnstoredForm(&form);
}

BOOL HasUnsavedWork() { return bUnsaved || FormHoldsUnstoredText(); }

// Whether the command that would drop the table may go on. Yes saves through the Save
// command, storing the form's label first, and a store or save that fails or is cancelled
// stops the command; No drops the changes; Cancel stops. Without such changes nothing is
// asked. Text in the form without a first line cannot be stored: it is only named.
BOOL QuerySaveChanges(HWND hwnd) {
    LabelRecord form;
    BOOL unstored = ReadUnstoredForm(&form);
    if (!bUnsaved && !unstored) return TRUE;
    BOOL storable = unstored && form.Line[0][0];
    if (unstored && !storable && !bUnsaved)
        return MessageBox(hwnd, _("The text in the form is not stored: a label needs a first line.\nDrop the text?"),
                          AppCaption, MB_ICONQUESTION | MB_OKCANCEL) == IDOK;
    LPCSTR question;
    if (storable)
        question = bFileOpen ? _("The label in the form is not stored yet.\nStore it and save changes to %s?")
                             : _("The label in the form is not stored yet.\nStore it and save the new labels?");
    else if (unstored)
        question = bFileOpen ? _("The text in the form is not stored: a label needs a first line.\nSave changes to %s?")
                             : _("The text in the form is not stored: a label needs a first line.\nSave the new labels?");
    else
        question = bFileOpen ? _("Save changes to %s?") : _("Save the new labels?");
    char prompt[1024];
    if (bFileOpen) wsprintf(prompt, question, szFileName);
    else lstrcpy(prompt, question);
    switch (MessageBox(hwnd, prompt, AppCaption, MB_ICONQUESTION | MB_YESNOCANCEL)) {
    case IDYES:
        if (storable) {
            StoreLabel();
            if (FormHoldsUnstoredText()) return FALSE;  // the table is full: nothing is dropped
        }
        return SaveCommand(hwnd);
    case IDNO: return TRUE;
    default: return FALSE;
    }
}
