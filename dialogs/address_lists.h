// Address lists in and out of the table: the Import and Export commands, the import dialog, and
// the report that the command line's import prints too.
#pragma once

#include <windows.h>

#include <vector>

#include "labels/labels.h"
#include "lists/address_list.h"

void ImportCommand(HWND hwnd);
void ExportCommand(HWND hwnd);

// The list being imported and the mapping the dialog edits, from the file's reading to the
// import's end.
extern AddressList ImportList;
extern ColumnMapping ImportMapping;
extern char szImportFile[256];
extern BOOL bImportReplace;
BOOL IMPORTDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Appends the labels to the table (after the table's labels, or in their place) and brings
// the label list in line. FALSE, after a beep, when the memory for them could not be had.
BOOL AddImportedLabels(const std::vector<LabelRecord>& labels);

// The report box at an import's end, and its text, in a buffer of IMPORT_REPORT_SIZE bytes.
#define IMPORT_REPORT_SIZE 1024
void FormatImportReport(const ImportReport& report, LPSTR text);
