/*
 * Describes the ABORT, ABOUT and IMPORT dialogs as plain tables, which ProgramResources collects
 * with the other resources. Each entry gives the dialog's name, style, rectangle, title and font,
 * then its controls with class, text, identifier, rectangle and style. The identifiers come from
 * resource.h and tie the controls to the code that handles them.
 */
#include "res/resource.h"
#include "res/resources.h"

// The order of the controls matters, because the dialog keys follow it: Tab walks it, and the
// mnemonic of a label such as "Line &1:" moves to the edit field listed right after it. Labels
// that need no identifier of their own share -1.
std::vector<DialogTemplate> ProgramDialogs() {
    // WS_VISIBLE shows the dialog as soon as it is created, without a separate ShowWindow.
    const DWORD dialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // In IMPORT, WS_GROUP on "Add to the table" opens the radio group and WS_GROUP on OK closes
    // it, so the arrow keys stay between the two choices. SS_NOPREFIX lets a file name show its
    // ampersands. The line fields step by 16, each 2 above its label (labels at 31, 47, 63, 79;
    // fields at 29, 45, 61, 77), and the right-hand column ends at 256, as 168 + 88 does.
    return {
        {"ABORT", dialogStyle, 125, 42, 160, 60, "Quorvane 3.1A for Windows", 8, "Helv",
         {
             {"static", "Printing:", IDC_ABORT_PRINTING, 27, 6, 31, 8, SS_LEFT | WS_GROUP},
             {"static", "", IDC_ABORT_FILENAME, 58, 6, 99, 8, SS_LEFT | WS_GROUP},
             {"static", "PRINT", IDC_ABORT_ICON, 3, 4, 18, 20, SS_ICON},
             {"static", "Press Cancel to Abort...", IDC_ABORT_PROMPT, 27, 16, 83, 8, SS_LEFT | WS_GROUP},
             {"button", "Cancel", IDC_ABORT_CANCEL, 58, 36, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
         }},
        {"ABOUT", dialogStyle, 118, 30, 214, 119, "About Quorvane", 8, "Helv",
         {
             {"static", "Quorvane Version 3.1B", IDC_ABOUT_VERSION, 30, 6, 93, 8, SS_LEFT | WS_GROUP},
             {"static", "", IDC_ABOUT_RULE, 30, 66, 176, 1, SS_BLACKRECT},
             {"static", "QUORVANE3", IDC_ABOUT_ICON, 4, 13, 18, 20, SS_ICON},
             {"button", "OK", IDC_ABOUT_OK, 166, 4, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
         }},
        {"IMPORT", dialogStyle, 20, 20, 262, 214, "Import Labels", 8, "Helv",
         {
             {"static", "File:", -1, 6, 6, 20, 8, SS_LEFT},
             {"static", "", IDC_IMPORT_FILE, 28, 6, 228, 8, SS_LEFT | SS_NOPREFIX},
             {"static", "Columns of the file:", -1, 6, 18, 120, 8, SS_LEFT},
             {"listbox", "", IDC_IMPORT_COLUMNS, 6, 28, 124, 68, WS_BORDER | WS_VSCROLL | WS_TABSTOP},
             {"button", "The first row names the columns", IDC_IMPORT_HEADER, 6, 99, 150, 10,
              BS_AUTOCHECKBOX | WS_TABSTOP},
             {"static", "Columns of each line:", -1, 138, 18, 118, 8, SS_LEFT},
             {"static", "Line &1:", -1, 138, 31, 28, 8, SS_LEFT},
             {"edit", "", IDC_IMPORT_LINE1, 168, 29, 88, 12, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
             {"static", "Line &2:", -1, 138, 47, 28, 8, SS_LEFT},
             {"edit", "", IDC_IMPORT_LINE2, 168, 45, 88, 12, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
             {"static", "Line &3:", -1, 138, 63, 28, 8, SS_LEFT},
             {"edit", "", IDC_IMPORT_LINE3, 168, 61, 88, 12, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
             {"static", "Line &4:", -1, 138, 79, 28, 8, SS_LEFT},
             {"edit", "", IDC_IMPORT_LINE4, 168, 77, 88, 12, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
             {"static", "Several columns join on one line, as in: 4 5", -1, 138, 93, 118, 18, SS_LEFT},
             {"static", "The first labels:", -1, 6, 114, 120, 8, SS_LEFT},
             {"listbox", "", IDC_IMPORT_PREVIEW, 6, 124, 250, 52, WS_BORDER | WS_VSCROLL | WS_TABSTOP},
             {"button", "&Add to the table", IDC_IMPORT_ADD, 6, 182, 90, 10,
              BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
             {"button", "&Replace the table", IDC_IMPORT_REPLACE, 100, 182, 90, 10, BS_AUTORADIOBUTTON},
             {"button", "OK", IDOK, 160, 196, 44, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
             {"button", "Cancel", IDCANCEL, 212, 196, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
         }},
    };
}
