// The label table: the records in memory, the label file's one reader and one writer, and the
// selected record. It knows no window: the main window shows it and changes it.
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

void CreateRecordStorage();
void FreeRecordStorage();
BOOL ResizeRecords();

// The stored record with the selected first line: the first in table order, so of two labels
// with the same first line the older one is meant. -1 when none has it.
int16_t SelectedRecord();
// Makes that record the current one; nCurrent stays when none is.
void FindSelectedRecord();

// The current file. szFileName is the name as shown (upper case once the title shows it);
// szFilePath is the same file as it was chosen, which file access needs on a file system
// whose names are case-sensitive.
extern char szFileName[256];
extern char szFilePath[256];
extern int16_t bFileOpen;
// The current file as it was read or last saved, so that a save sees another program's change.
extern OFSTRUCT ofLabelFile;
// The file named for the next open or save: chosen in a file dialog or given at start.
extern char szDlgFile[256];
// The table holds changes that no file has: a store, or an erase that no file took.
extern int16_t bUnsaved;

LONG LabelFileSize(HFILE file);

enum ReadResult { READ_DONE, READ_FAILED, READ_NO_MEMORY };

// The records of a label file, read whole into a block of their own: the file's first `count`
// whole records (at most the reader's limit), each line cut to 37 characters where its writer
// left no NUL, and one zeroed slot after them. `held` is how many whole records the file holds,
// `size` its length in bytes.
struct LabelFileRecords {
    HGLOBAL hBlock;
    LabelRecord* lpRecords;  // the block, locked
    int16_t count;
    LONG held;
    LONG size;
};
// Reads up to `limit` records of the file at `path`; `of` describes the file opened, or why it
// could not be opened. A file that cannot be read completely gives no records.
ReadResult ReadLabelFile(LPCSTR path, int16_t limit, LabelFileRecords* records, OFSTRUCT* of);
void FreeLabelFileRecords(LabelFileRecords* records);

// Reads up to MAX_RECORDS records of `path` into a new block, which only then becomes the
// table, so that a file read in part never passes for its contents; a failure leaves the table
// as it was. The number of whole records the file holds goes to `held`; `of` describes the
// file opened, or why it could not be opened.
ReadResult ReadLabelRecords(LPCSTR path, LONG* held, OFSTRUCT* of);

// Writes `count` records back to back, as a label file holds them; FALSE when a write fell short.
BOOL WriteLabelRecords(HFILE file, const LabelRecord* records, size_t count);
