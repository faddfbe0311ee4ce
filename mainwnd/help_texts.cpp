// The Help menu's texts, each in a message box of its own.
#include "mainwnd/mainwnd.h"
#include "res/resource.h"

namespace {

// One Help menu command with the caption and text of its box.
struct HelpText {
    UINT id;
    LPCSTR caption;
    LPCSTR body;
};

// DoCommand has a case for each of these ids, so a new help topic needs an entry here and a case
// there.
const HelpText HelpTexts[] = {
    {IDM_HELP_CREATING, "HELP - Creating a Label",
     "1.  Complete the Label Form.\n2.  Press the Label Form button.\n3.  The database is now updated."},
    {IDM_HELP_EDITING, "HELP - Editing a Label",
     "1.  Select a record.\n2.  The record appears in the form for editing."},
    {IDM_HELP_DELETING, "HELP - Deleting a Label",
     "1.  Select a record.\n2.  Press the trash can button."},
    {IDM_HELP_PRINTING, "HELP - Printing a Label",
     "1.  Select a record.\n2.  Press the print button."},
    {IDM_HELP_FORM, "HELP - Using the form",
     "The top label is actually 4 text fields for entering label data.  Use the TAB or ENTER "
     "keys to navigate between fields.  The bottom label is a listbox used to display the "
     "first field of each label."},
    {IDM_HELP_SELECTING, "HELP - Selecting records",
     "Double-click on an item in the bottom label to select it."},
};

}  // namespace

// An id that is not in the table shows nothing. The ids are distinct, as DoCommand's switch
// requires, so the search need not stop at a match: at most one box appears.
void ShowHelp(HWND hwnd, UINT id) {
    for (const HelpText& help : HelpTexts)
        if (help.id == id) MessageBox(hwnd, help.body, help.caption, MB_OK | MB_ICONINFORMATION);
}
