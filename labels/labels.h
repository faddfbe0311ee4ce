// The label data: the record table in memory, the label file, erasing and the new table.
#pragma once

#include <windows.h>

// One label: four lines of at most 37 characters and a NUL each.
struct LabelRecord {
    char Line[4][38];
};
static_assert(sizeof(LabelRecord) == 152, "a label file holds 152-byte records");

#define MAX_RECORDS 430

// The label table: slots 0 to nRecords - 1 hold the records in table order, slot nRecords
// is the spare slot where a new label is assembled.
extern HGLOBAL hRecords;
extern LabelRecord* lpRecords;
extern int16_t nRecords;
extern int16_t nCurrent;
extern int16_t bSelected;
extern char szSelected[40];

// Modes of SyncLabelList.
#define LIST_ADD_CURRENT 0
#define LIST_RELOAD_STRICT 1
#define LIST_RELOAD 2

void CreateRecordStorage();
void FreeRecordStorage();
BOOL ResizeRecords();
void StoreLabel();
void SelectLabel();
BOOL SyncLabelList(int mode);
void ClearForm();
void FindSelectedRecord();
void ShowRecord();

// The current file. szFileName is the name as shown (upper case once the title shows it);
// szFilePath is the same file as it was chosen, which file access needs on a file system
// whose names are case-sensitive.
extern char szFileName[256];
extern char szFilePath[256];
extern int16_t bFileOpen;
// The current file as it was read or last saved, so that a save sees another program's change.
extern OFSTRUCT ofLabelFile;
extern char szDlgFile[256];
extern int16_t bSaveDialog;
// The table holds changes that no file has: a store, or an erase that no file took.
extern int16_t bUnsaved;

int ChooseFile(HWND owner);
BOOL OpenLabelFile(HWND owner);
BOOL SaveLabelFile(HWND owner);
LONG LabelFileSize(HFILE file);

// Reads up to MAX_RECORDS records of `path` into a new block, which only then becomes the
// table, so that a file read in part never passes for its contents; a failure leaves the table
// as it was. The number of whole records the file holds goes to `held`; `of` describes the
// file opened, or why it could not be opened.
enum ReadResult { READ_DONE, READ_FAILED, READ_NO_MEMORY };
ReadResult ReadLabelRecords(LPCSTR path, LONG* held, OFSTRUCT* of);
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
