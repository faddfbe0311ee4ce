// The Export command: the table written as CSV or as vCards, by the name the user gives.
#include <commdlg.h>

#include "lists/list_files.h"
#include "lists/list_writers.h"
#include "lists/lists.h"
#include "mainwnd/mainwnd.h"

namespace {

const char szExportFilter[] =
    "CSV Files (*.csv)\0*.csv\0"
    "vCard Files (*.vcf)\0*.vcf\0";

// The extension of the path's last part, with its dot; "" when it has none.
LPCSTR Extension(LPCSTR path) {
    LPCSTR dot = nullptr;
    for (LPCSTR at = path; *at; ++at) {
        if (*at == '/') dot = nullptr;
        else if (*at == '.') dot = at;
    }
    return dot ? dot : "";
}

// The chosen name, with the extension of the chosen type when it was typed without one.
BOOL ChooseExportFile(HWND hwnd, LPSTR path, int size) {
    path[0] = 0;
    OPENFILENAME ofn = {};
    ofn.lStructSize = 72;
    ofn.hwndOwner = hwnd;
    ofn.lpstrFilter = szExportFilter;
    ofn.lpstrFile = path;
    ofn.nMaxFile = DWORD(size);
    ofn.lpstrTitle = "Export";
    ofn.Flags = OFN_PATHMUSTEXIST;
    if (!GetSaveFileName(&ofn)) return FALSE;
    if (!Extension(path)[0] && lstrlen(path) + 4 < size) lstrcat(path, ofn.nFilterIndex == 2 ? ".vcf" : ".csv");
    return TRUE;
}

BOOL MayReplace(HWND hwnd, LPCSTR path) {
    OFSTRUCT of;
    if (OpenFile(path, &of, OF_EXIST) <= 0) return TRUE;
    char text[320];
    wsprintf(text, "%s already exists.\nReplace it?", path);
    return MessageBox(hwnd, text, AppCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

void ExportCommand(HWND hwnd) {
    char path[256];
    if (!ChooseExportFile(hwnd, path, sizeof path) || !MayReplace(hwnd, path)) return;
    BOOL vcard = lstrcmpi(Extension(path), ".vcf") == 0 || lstrcmpi(Extension(path), ".vcard") == 0;
    std::string text = vcard ? VCardsFromLabels(lpRecords, nRecords) : CsvFromLabels(lpRecords, nRecords);
    if (!WriteWholeFile(path, text)) {
        char message[300];
        wsprintf(message, "Cannot write %s", (LPCSTR)path);
        MessageBox(hwnd, message, AppCaption, MB_ICONEXCLAMATION);
    }
    SetFocus(hwndFields[0]);
}
