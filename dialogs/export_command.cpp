// The Export command: the table written as CSV or as vCards, by the name the user gives.
#include "dialogs/address_lists.h"
#include "dialogs/list_file_dialog.h"
#include "lists/list_files.h"
#include "lists/list_writers.h"
#include "mainwnd/mainwnd.h"
#include <translate.h>

namespace {

// The extension of the path's last part, with its dot; "" when it has none.
LPCSTR Extension(LPCSTR path) {
    LPCSTR dot = nullptr;
    for (LPCSTR at = path; *at; ++at) {
        if (*at == '/') dot = nullptr;
        else if (*at == '.') dot = at;
    }
    return dot ? dot : "";
}

}  // namespace

void ExportCommand(HWND hwnd) {
    char path[256];
    if (!ChooseListFile(hwnd, LIST_EXPORT, path, sizeof path)) return;
    BOOL vcard = lstrcmpi(Extension(path), ".vcf") == 0 || lstrcmpi(Extension(path), ".vcard") == 0;
    std::string text = vcard ? VCardsFromLabels(lpRecords, nRecords) : CsvFromLabels(lpRecords, nRecords);
    UINT error;
    if (!WriteWholeFile(path, text, &error)) {
        char message[1024];
        wsprintf(message, _("Cannot write %s"), (LPCSTR)path);
        if (error) {
            lstrcat(message, "\n");
            FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                          message + lstrlen(message), DWORD(sizeof message - lstrlen(message)), nullptr);
        }
        MessageBox(hwnd, message, AppCaption, MB_ICONEXCLAMATION);
    }
    SetFocus(hwndFields[0]);
}
