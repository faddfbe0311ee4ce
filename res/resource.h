// Command, control and resource identifiers shared by the program's windows and resources.
#pragma once

// Form fields are controls 0 to 3; the label list is control 20.
#define IDC_LABEL_LIST 20

// Internal commands
#define IDM_STORE_LABEL 300
#define STATUS_READING 310
#define STATUS_WRITING 311
#define IDM_TRASH_LABEL 312

// Menu popups (menu help only, never sent)
#define IDM_FILE_POPUP 1000
#define IDM_EDIT_POPUP 1100
#define IDM_HELP_POPUP 1200

// Menu commands
#define IDM_FILE_NEW 1010
#define IDM_FILE_OPEN 1020
#define IDM_FILE_SAVE 1030
#define IDM_FILE_SAVEAS 1035
#define IDM_FILE_PRINT 1040
#define IDM_FILE_PRINT_LABELS 1045
#define IDM_FILE_EXIT 1050
#define IDM_FILE_IMPORT 1060
#define IDM_FILE_EXPORT 1070
#define IDM_EDIT_CUT 1110
#define IDM_EDIT_COPY 1120
#define IDM_EDIT_PASTE 1130
#define IDM_EDIT_DELETE 1140
#define IDM_EDIT_ERASE 1150
#define IDM_HELP_CREATING 1210
#define IDM_HELP_EDITING 1220
#define IDM_HELP_DELETING 1230
#define IDM_HELP_PRINTING 1240
#define IDM_HELP_FORM 1250
#define IDM_HELP_SELECTING 1260
#define IDM_HELP_ABOUT 1300

// Tool bar buttons
#define IDC_TB_CUT 0
#define IDC_TB_COPY 1
#define IDC_TB_PASTE 2
#define IDC_TB_NEW 3
#define IDC_TB_OPEN 4
#define IDC_TB_SAVE 5
#define IDC_TB_PRINT 6
#define IDC_TB_HELP 7
#define IDC_TB_EXIT 14
#define IDC_TB_LABEL 15
#define IDC_TB_TRASH 16

// The cancel dialog ABORT
#define IDC_ABORT_PRINTING 101
#define IDC_ABORT_FILENAME 102
#define IDC_ABORT_ICON 103
#define IDC_ABORT_PROMPT 105
#define IDC_ABORT_CANCEL 106

// The About box ABOUT
#define IDC_ABOUT_VERSION 101
#define IDC_ABOUT_RULE 107
#define IDC_ABOUT_ICON 108
#define IDC_ABOUT_OK 110

// The import dialog IMPORT; the four line fields are in order
#define IDC_IMPORT_FILE 201
#define IDC_IMPORT_COLUMNS 202
#define IDC_IMPORT_HEADER 203
#define IDC_IMPORT_LINE1 204
#define IDC_IMPORT_LINE2 205
#define IDC_IMPORT_LINE3 206
#define IDC_IMPORT_LINE4 207
#define IDC_IMPORT_PREVIEW 208
#define IDC_IMPORT_ADD 209
#define IDC_IMPORT_REPLACE 210

// The Print Labels dialog STOCK
#define IDC_STOCK_WHAT 401
#define IDC_STOCK_ALL 402
#define IDC_STOCK_SELECTED 403
#define IDC_STOCK_COUNT 404
#define IDC_STOCK_TIMES 405
#define IDC_STOCK_SEARCH_LABEL 406
#define IDC_STOCK_SEARCH 407
#define IDC_STOCK_LIST 408
#define IDC_STOCK_INFO 409
#define IDC_STOCK_ROW_LABEL 410
#define IDC_STOCK_ROW 411
#define IDC_STOCK_COLUMN_LABEL 412
#define IDC_STOCK_COLUMN 413
#define IDC_STOCK_OFFSET_LABEL 414
#define IDC_STOCK_OFFSET_X 415
#define IDC_STOCK_DOWN_LABEL 416
#define IDC_STOCK_OFFSET_Y 417
#define IDC_STOCK_FACE_LABEL 418
#define IDC_STOCK_FACE 419
#define IDC_STOCK_TEST 421
#define IDC_STOCK_FACES 422
#define IDC_STOCK_SIZE_LABEL 423
#define IDC_STOCK_SIZE 424

// String table
#define IDS_REGISTER_FAILED 1
#define IDS_CREATE_FAILED 2
