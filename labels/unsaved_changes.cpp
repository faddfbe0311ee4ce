// The question before a command drops a table or a form that holds changes no file has.
#include <cstring>

#include "labels/labels.h"
#include "mainwnd/mainwnd.h"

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
    char prompt[400] = "";
    if (unstored && !storable) {
        lstrcpy(prompt, "The text in the form is not stored: a label needs a first line.\n");
        if (!bUnsaved) {
            lstrcat(prompt, "Drop the text?");
            return MessageBox(hwnd, prompt, AppCaption, MB_ICONQUESTION | MB_OKCANCEL) == IDOK;
        }
    }
    char* question = prompt + lstrlen(prompt);
    if (storable) {
        if (bFileOpen) wsprintf(question, "The label in the form is not stored yet.\nStore it and save changes to %s?", szFileName);
        else lstrcpy(question, "The label in the form is not stored yet.\nStore it and save the new labels?");
    } else {
        if (bFileOpen) wsprintf(question, "Save changes to %s?", szFileName);
        else lstrcpy(question, "Save the new labels?");
    }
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
