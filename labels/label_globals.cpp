/*
 * Defines the shared label-table and current-file variables, which all start out zero.
 */
#include "labels/labels.h"

HGLOBAL hRecords;
LabelRecord* lpRecords;
int16_t nRecords;
int16_t nCurrent;
int16_t bSelected;
char szSelected[40];

char szFileName[256];
char szFilePath[256];
int16_t bFileOpen;
OFSTRUCT ofLabelFile;
char szDlgFile[256];
int16_t bUnsaved;
