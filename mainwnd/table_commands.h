// The label table as the main window shows and changes it: the form, the label list, the file
// commands and the title, the question about unsaved changes, recovery, erasing and the new table.
#pragma once

#include <windows.h>

#include "labels/labels.h"

// Modes of SyncLabelList.
#define LIST_ADD_CURRENT 0
#define LIST_RELOAD_STRICT 1
#define LIST_RELOAD 2

void StoreLabel();
void SelectLabel();
BOOL SyncLabelList(int mode);
void ClearForm();
void ShowRecord();

// The file dialog is the Save dialog, not the Open dialog.
extern int16_t bSaveDialog;

int ChooseFile(HWND owner);
BOOL OpenLabelFile(HWND owner);
BOOL SaveLabelFile(HWND owner);

void UpdateTitle();
void OpenCommand(HWND hwnd);
// Opens the file in szDlgFile as the Open command opens the one chosen in its dialog.
void OpenChosenFile(HWND hwnd);
BOOL SaveCommand(HWND hwnd);
BOOL SaveAsCommand(HWND hwnd);
BOOL QuerySaveChanges(HWND hwnd);

// The form holds text that no record has: a label not stored yet, or a selected one changed.
BOOL FormHoldsUnstoredText();
// That text as a record; FALSE when the form holds none.
BOOL ReadUnstoredForm(LabelRecord* record);
// Changes no file has, in the table or in the form.
BOOL HasUnsavedWork();

// Recovery of unsaved labels when the program must end without asking. A failure is said on
// the error output, and with an owner in a box as well; FALSE then.
BOOL SaveRecoveryFile(HWND owner);
void OfferRecoveredLabels(HWND hwnd);

// Erasing and the new table.
void EraseRecord(HWND hwnd, LPCSTR text);
void TrashCommand(HWND hwnd);
void EraseLabelCommand(HWND hwnd);
void NewTable(HWND hwnd);
