#include "res/resource.h"
#include "res/resources.h"
#include <translate.h>

std::vector<MenuTemplate> ProgramMenus() {
    return {{"QUORVANE3",
             {
                 {N_("File"), 0, 0,
                  {
                      {N_("New\tCtrl+N"), IDM_FILE_NEW, 0, {}},
                      {N_("Open...\tCtrl+O"), IDM_FILE_OPEN, 0, {}},
                      {N_("Save...\tCtrl+S"), IDM_FILE_SAVE, 0, {}},
                      {N_("Save As...\tCtrl+Shift+S"), IDM_FILE_SAVEAS, 0, {}},
                      {N_("Print...\tCtrl+P"), IDM_FILE_PRINT, 0, {}},
                      {N_("Print Labels..."), IDM_FILE_PRINT_LABELS, 0, {}},
                      {N_("Import..."), IDM_FILE_IMPORT, 0, {}},
                      {N_("Export..."), IDM_FILE_EXPORT, 0, {}},
                      {N_("Exit\tCtrl+Q"), IDM_FILE_EXIT, 0, {}},
                  }},
                 {N_("Edit"), 0, 0,
                  {
                      {N_("Cut"), IDM_EDIT_CUT, 0, {}},
                      {N_("Copy"), IDM_EDIT_COPY, 0, {}},
                      {N_("Paste"), IDM_EDIT_PASTE, 0, {}},
                      {N_("Delete"), IDM_EDIT_DELETE, 0, {}},
                      {nullptr, 0, 0, {}},
                      {N_("Erase Label..."), IDM_EDIT_ERASE, 0, {}},
                  }},
                 {N_("Help"), 0, 0,
                  {
                      {N_("Using the form..."), IDM_HELP_FORM, 0, {}},
                      {N_("Selecting records..."), IDM_HELP_SELECTING, 0, {}},
                      {N_("Creating a Label...\tF1"), IDM_HELP_CREATING, 0, {}},
                      {N_("Editing a Label..."), IDM_HELP_EDITING, 0, {}},
                      {N_("Deleting a Label..."), IDM_HELP_DELETING, 0, {}},
                      {N_("Priting a Label..."), IDM_HELP_PRINTING, 0, {}},
                      {N_("About Quorvane..."), IDM_HELP_ABOUT, 0, {}},
                  }},
             }}};
}
