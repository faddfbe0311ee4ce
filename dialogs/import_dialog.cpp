// The import dialog: the columns the file has, which of them make each label line (or the
// address laid out by each country's post, from the home country), whether the first row
// names the columns, a preview of the first labels, and add or replace.
#include <translate.h>

#include <cstdlib>

#include "addresses/addresses.h"
#include "dialogs/address_lists.h"
#include "dialogs/dialogs.h"
#include "lists/list_text.h"
#include "mainwnd/mainwnd.h"
#include "res/resource.h"
#include <translate.h>

namespace {

#define PREVIEW_LABELS 10

const int LineFields[4] = {IDC_IMPORT_LINE1, IDC_IMPORT_LINE2, IDC_IMPORT_LINE3, IDC_IMPORT_LINE4};

// Text for a control: Windows-1252, cut to what a list item shows.
void ShownText(const std::string& utf8, LPSTR text, int size) {
    ImportReport ignored;
    lstrcpyn(text, LabelTextFromUtf8(utf8, &ignored).c_str(), size);
}

// Each column as its number, its name (from the header row or the vCard) and its first value.
void FillColumnList(HWND hwnd) {
    HWND list = GetDlgItem(hwnd, IDC_IMPORT_COLUMNS);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    size_t firstData = ImportMapping.header ? 1 : 0;
    for (int column = 0; column < ImportList.columns; ++column) {
        std::string name;
        // The program's own names of a vCard's or an LDIF entry's fields read in the user's language.
        if (!ImportList.columnNames.empty()) name = Utf8FromLabelText(_(ImportList.columnNames[size_t(column)].c_str()));
        else if (ImportMapping.header && column < int(ImportList.rows[0].size())) name = ImportList.rows[0][size_t(column)];
        std::string sample;
        if (firstData < ImportList.rows.size() && column < int(ImportList.rows[firstData].size()))
            sample = ImportList.rows[firstData][size_t(column)];
        std::string shown = std::to_string(column + 1) + "  " + (name.empty() ? sample : name + " (" + sample + ")");
        char text[128];
        ShownText(shown, text, sizeof text);
        SendMessage(list, LB_ADDSTRING, 0, PTR_LPARAM(text));
    }
}

// The first labels as the mapping makes them, one item each, their lines joined by " / ".
void FillPreview(HWND hwnd) {
    HWND preview = GetDlgItem(hwnd, IDC_IMPORT_PREVIEW);
    SendMessage(preview, LB_RESETCONTENT, 0, 0);
    AddressList first;
    first.columns = ImportList.columns;
    size_t end = (ImportMapping.header ? 1 : 0) + PREVIEW_LABELS;
    for (size_t i = 0; i < ImportList.rows.size() && i < end; ++i) first.rows.push_back(ImportList.rows[i]);
    ImportReport ignored;
    for (const LabelRecord& label : MakeLabels(first, ImportMapping, PREVIEW_LABELS, &ignored)) {
        char text[160] = "";
        int last = 3;
        while (last > 0 && !label.Line[last][0]) --last;
        for (int line = 0; line <= last; ++line) {
            if (line > 0) lstrcat(text, " / ");
            lstrcat(text, label.Line[line]);
        }
        SendMessage(preview, LB_ADDSTRING, 0, PTR_LPARAM(text));
    }
}

// A line's columns as the user types them: numbers from 1, separated by blanks, commas or '+'.
void ShowLineColumns(HWND hwnd, int line) {
    char text[64] = "";
    for (int column : ImportMapping.line[line]) {
        if (text[0]) lstrcat(text, " ");
        wsprintf(text + lstrlen(text), "%d", column + 1);
    }
    SetDlgItemText(hwnd, LineFields[line], text);
}

void ReadLineColumns(HWND hwnd, int line) {
    char text[64];
    GetDlgItemText(hwnd, LineFields[line], text, sizeof text);
    ImportMapping.line[line].clear();
    for (char* at = text; *at;) {
        char* end;
        long column = std::strtol(at, &end, 10);
        if (end == at) {
            ++at;
            continue;
        }
        if (column >= 1 && column <= ImportList.columns) ImportMapping.line[line].push_back(int(column - 1));
        at = end;
    }
}

// The line fields are the user's own mapping; laid out by country, they do not apply.
void ShowByCountry(HWND hwnd) {
    SendDlgItemMessage(hwnd, IDC_IMPORT_BY_COUNTRY, BM_SETCHECK, ImportMapping.byCountry, 0);
    for (int line = 0; line < 4; ++line) EnableWindow(GetDlgItem(hwnd, LineFields[line]), !ImportMapping.byCountry);
}

// The home country typed, when it names one.
BOOL ReadHomeCountry(HWND hwnd, std::string* code) {
    char text[64];
    GetDlgItemText(hwnd, IDC_IMPORT_COUNTRY, text, sizeof text);
    *code = CountryCode(text);
    return !code->empty();
}

BOOL InitImportDialog(HWND hwnd) {
    // The file's own name: the dialog it was chosen in showed where it is.
    LPCSTR name = szImportFile;
    for (LPCSTR at = szImportFile; *at; ++at)
        if (*at == '/') name = at + 1;
    SetDlgItemText(hwnd, IDC_IMPORT_FILE, name);
    // A vCard's fields have their names; only a CSV file's first row may name its columns.
    if (!ImportList.columnNames.empty()) EnableWindow(GetDlgItem(hwnd, IDC_IMPORT_HEADER), FALSE);
    SendDlgItemMessage(hwnd, IDC_IMPORT_HEADER, BM_SETCHECK, ImportMapping.header, 0);
    SendDlgItemMessage(hwnd, IDC_IMPORT_ADD, BM_SETCHECK, 1, 0);
    FillColumnList(hwnd);
    for (int line = 0; line < 4; ++line) ShowLineColumns(hwnd, line);
    // Only an address whose parts are known can be laid out by its country.
    EnableWindow(GetDlgItem(hwnd, IDC_IMPORT_BY_COUNTRY), !ImportMapping.addresses.empty());
    ShowByCountry(hwnd);
    SetDlgItemText(hwnd, IDC_IMPORT_COUNTRY, ImportMapping.home.c_str());
    FillPreview(hwnd);
    CenterDialog(hwnd);
    return TRUE;
}

}  // namespace

BOOL IMPORTDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return InitImportDialog(hwnd);

    case WM_CLOSE:
        EndDialog(hwnd, IDCANCEL);
        return TRUE;

    case WM_COMMAND:
        switch (wParam) {
        case IDC_IMPORT_HEADER:
            ImportMapping.header = SendDlgItemMessage(hwnd, IDC_IMPORT_HEADER, BM_GETCHECK, 0, 0) != 0;
            FillColumnList(hwnd);
            FillPreview(hwnd);
            return TRUE;
        case IDC_IMPORT_LINE1:
        case IDC_IMPORT_LINE2:
        case IDC_IMPORT_LINE3:
        case IDC_IMPORT_LINE4:
            if (HIWORD(lParam) != EN_CHANGE) return FALSE;
            ReadLineColumns(hwnd, wParam - IDC_IMPORT_LINE1);
            FillPreview(hwnd);
            return TRUE;
        case IDC_IMPORT_BY_COUNTRY:
            ImportMapping.byCountry = SendDlgItemMessage(hwnd, IDC_IMPORT_BY_COUNTRY, BM_GETCHECK, 0, 0) != 0;
            ShowByCountry(hwnd);
            FillPreview(hwnd);
            return TRUE;
        case IDC_IMPORT_COUNTRY: {
            std::string code;
            if (HIWORD(lParam) != EN_CHANGE || !ReadHomeCountry(hwnd, &code)) return FALSE;
            ImportMapping.home = code;
            FillPreview(hwnd);
            return TRUE;
        }
        case IDOK: {
            std::string code;
            if (!ReadHomeCountry(hwnd, &code)) {
                MessageBox(hwnd, _("No country is known by that name.\nType the home country's code (DE) or its name."),
                           AppCaption, MB_OK | MB_ICONEXCLAMATION);
                SetFocus(GetDlgItem(hwnd, IDC_IMPORT_COUNTRY));
                return TRUE;
            }
            ImportMapping.home = code;
            // The home country chosen is kept for the next time, here and in Print Labels.
            if (code != HomeCountry() && !SaveHomeCountry(code))
                MessageBox(hwnd, _("The home country could not be saved for the next time."), AppCaption,
                           MB_OK | MB_ICONEXCLAMATION);
            for (int line = 0; line < 4; ++line) ReadLineColumns(hwnd, line);
            bImportReplace = SendDlgItemMessage(hwnd, IDC_IMPORT_REPLACE, BM_GETCHECK, 0, 0) != 0;
            EndDialog(hwnd, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(hwnd, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
