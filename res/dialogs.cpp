#include "res/resource.h"
#include "res/resources.h"

std::vector<DialogTemplate> ProgramDialogs() {
    const DWORD dialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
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
    };
}
