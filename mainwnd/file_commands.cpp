// The Open and Save commands, the file dialog they share and the window title.
#include <commdlg.h>

#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include <translate.h>

int16_t bSaveDialog;

namespace {

const char szFilter[] =
    N_("LBL Files (*.LBL)") "\0*.LBL\0"
    N_("Text Files (*.TXT)") "\0*.txt\0"
    N_("All Files (*.*)") "\0*.*\0";

}  // namespace

int ChooseFile(HWND owner) {
    // Both dialogs start from the path as it was chosen, not as the title shows it in capitals:
    // accepting it names the same file, also beside one whose name differs only in case.
    szDlgFile[0] = 0;
    if (bFileOpen) lstrcpy(szDlgFile, szFilePath);

    OPENFILENAME ofn = {};
    ofn.lStructSize = 72;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = szFilter;
    ofn.nFilterIndex = 0;
    ofn.lpstrFile = szDlgFile;
    ofn.nMaxFile = sizeof szDlgFile;
    // A typed name without an extension gets ".LBL", and Save asks before it replaces a file.
    ofn.lpstrDefExt = "LBL";
    ofn.Flags = bSaveDialog ? OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT : OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    BOOL chosen = bSaveDialog ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    return chosen ? 1 : 0;
}

// The title shows the path in capitals, in the buffer's 128 bytes: a path too long for it
// loses its middle, so that both the start and the file's own name stay in sight.
void UpdateTitle() {
    AnsiUpper(szFileName);
    if (!szFileName[0]) {
        SetWindowText(hwndMain, AppCaption);
        return;
    }
    char title[128];
    lstrcpy(title, AppCaption);
    lstrcat(title, " - ");
    int room = int(sizeof title) - 1 - lstrlen(title);
    int length = lstrlen(szFileName);
    if (length <= room) {
        lstrcat(title, szFileName);
    } else {
        int head = (room - 3) / 3;
        int tail = room - 3 - head;
        lstrcpyn(title + lstrlen(title), szFileName, head + 1);
        lstrcat(title, "...");
        lstrcat(title, szFileName + length - tail);
    }
    SetWindowText(hwndMain, title);
}

void OpenCommand(HWND hwnd) {
    if (!QuerySaveChanges(hwnd) || !ChooseFile(hwnd)) return;
    OpenChosenFile(hwnd);
}

// A name from the command line may be relative: the file is known by its whole path, so that
// the title and the cancel dialog name it and it stays the same file wherever the program is.
void OpenChosenFile(HWND hwnd) {
    OFSTRUCT of;
    if (OpenFile(szDlgFile, &of, OF_PARSE) == 0) lstrcpy(szDlgFile, of.szPathName);
    if (OpenLabelFile(hwnd)) UpdateTitle();
    SetFocus(hwndFields[0]);
}

// TRUE when the table was written.
BOOL SaveCommand(HWND hwnd) {
    bSaveDialog = 1;
    if (!bFileOpen && !ChooseFile(hwnd)) {
        EnableWindow(ToolButtons[BTN_SAVE], TRUE);
        bSaveDialog = 0;
        return FALSE;
    }
    BOOL saved = SaveLabelFile(hwnd);
    if (saved) bUnsaved = 0;
    UpdateTitle();
    EnableWindow(ToolButtons[BTN_SAVE], TRUE);
    SetFocus(hwndFields[0]);
    bSaveDialog = 0;
    return saved;
}

// Asks for a name also with a file open, so that the table can be saved elsewhere, for
// instance when its file's folder is gone. The file chosen becomes the current one only once
// the table is in it; after a failed save the current file and the title are as they were.
BOOL SaveAsCommand(HWND hwnd) {
    bSaveDialog = 1;
    BOOL chosen = ChooseFile(hwnd);
    bSaveDialog = 0;
    if (!chosen) return FALSE;
    char previousName[256];
    char previousPath[256];
    lstrcpy(previousName, szFileName);
    lstrcpy(previousPath, szFilePath);
    lstrcpy(szFileName, szDlgFile);
    lstrcpy(szFilePath, szDlgFile);
    BOOL saved = SaveLabelFile(hwnd);
    if (saved) {
        bUnsaved = 0;
    } else {
        lstrcpy(szFileName, previousName);
        lstrcpy(szFilePath, previousPath);
    }
    UpdateTitle();
    SetFocus(hwndFields[0]);
    return saved;
}
