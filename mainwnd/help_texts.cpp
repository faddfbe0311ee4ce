// The Help menu's texts, each in a message box of its own.
#include "mainwnd/mainwnd.h"
#include "res/resource.h"
#include <translate.h>

namespace {

// One row per help topic. The caption and body pointers hold the untranslated literals, which
// double as the lookup keys for translation.
struct HelpText {
    UINT id;
    LPCSTR caption;
    LPCSTR body;
};

// N_ only marks a literal for translation, since a static table cannot hold the translated text;
// ShowHelp must still pass each string through _().
const HelpText HelpTexts[] = {
    {IDM_HELP_CREATING, N_("HELP - Creating a Label"),
     N_("1.  Complete the Label Form.\n2.  Press the Label Form button.\n3.  The database is now updated.")},
    {IDM_HELP_EDITING, N_("HELP - Editing a Label"),
     N_("1.  Select a record.\n2.  The record appears in the form for editing.")},
    {IDM_HELP_DELETING, N_("HELP - Deleting a Label"),
     N_("1.  Select a record.\n2.  Press the trash can button.")},
    {IDM_HELP_PRINTING, N_("HELP - Printing a Label"),
     N_("1.  Select a record.\n2.  Press the print button.")},
    {IDM_HELP_FORM, N_("HELP - Using the form"),
     N_("The top label is actually 4 text fields for entering label data.  Use the TAB or ENTER "
     "keys to navigate between fields.  The bottom label is a listbox used to display the "
     "first field of each label.")},
    {IDM_HELP_SELECTING, N_("HELP - Selecting records"),
     N_("Double-click on an item in the bottom label to select it.")},
};

}  // namespace

// An id with no row in the table shows nothing.
void ShowHelp(HWND hwnd, UINT id) {
    // The scan does not stop at a match, so ids must stay unique: two rows sharing one would show
    // two boxes in turn.
    for (const HelpText& help : HelpTexts)
        if (help.id == id) MessageBox(hwnd, _(help.body), _(help.caption), MB_OK | MB_ICONINFORMATION);
}
