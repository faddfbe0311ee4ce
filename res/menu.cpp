/*
 * Describes the menu bar as nested tables: the popups File, Edit and Help hold the items, and each
 * item carries the command identifier from resource.h that choosing it sends.
 */
#include "res/resource.h"
#include "res/resources.h"

// The text after a tab only displays a shortcut; the key itself works through ProgramAccelerators.
// Change both together: "Save As" shows Ctrl+Shift+S here, and IDM_FILE_SAVEAS has its FCONTROL |
// FSHIFT entry there.
std::vector<MenuTemplate> ProgramMenus() {
    // A popup has identifier 0 and a filled list of children, a command has an identifier and an
    // empty list, and the entry with a null text is the separator above "Erase Label...".
    return {{"QUORVANE3",
             {
                 {"File", 0, 0,
                  {
                      {"New\tCtrl+N", IDM_FILE_NEW, 0, {}},
                      {"Open...\tCtrl+O", IDM_FILE_OPEN, 0, {}},
                      {"Save...\tCtrl+S", IDM_FILE_SAVE, 0, {}},
                      {"Save As...\tCtrl+Shift+S", IDM_FILE_SAVEAS, 0, {}},
                      {"Print...\tCtrl+P", IDM_FILE_PRINT, 0, {}},
                      {"Print Labels...", IDM_FILE_PRINT_LABELS, 0, {}},
                      {"Import...", IDM_FILE_IMPORT, 0, {}},
                      {"Export...", IDM_FILE_EXPORT, 0, {}},
                      {"Exit\tCtrl+Q", IDM_FILE_EXIT, 0, {}},
                  }},
                 {"Edit", 0, 0,
                  {
                      {"Cut", IDM_EDIT_CUT, 0, {}},
                      {"Copy", IDM_EDIT_COPY, 0, {}},
                      {"Paste", IDM_EDIT_PASTE, 0, {}},
                      {"Delete", IDM_EDIT_DELETE, 0, {}},
                      {nullptr, 0, 0, {}},
                      {"Erase Label...", IDM_EDIT_ERASE, 0, {}},
                  }},
                 {"Help", 0, 0,
                  {
                      {"Using the form...", IDM_HELP_FORM, 0, {}},
                      {"Selecting records...", IDM_HELP_SELECTING, 0, {}},
                      {"Creating a Label...\tF1", IDM_HELP_CREATING, 0, {}},
                      {"Editing a Label...", IDM_HELP_EDITING, 0, {}},
                      {"Deleting a Label...", IDM_HELP_DELETING, 0, {}},
                      {"Priting a Label...", IDM_HELP_PRINTING, 0, {}},
                      {"About Quorvane...", IDM_HELP_ABOUT, 0, {}},
                  }},
             }}};
}
