// The Import command: a CSV or vCard file chosen, read, mapped in the import dialog, and its
// labels added to the table (or put in its place), with one box saying what was done.
#include <wholefile.h>

#include <cstring>

#include "dialogs/address_lists.h"
#include "dialogs/dialogs.h"
#include "dialogs/list_file_dialog.h"
#include "lists/list_files.h"
#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include <translate.h>

AddressList ImportList;
ColumnMapping ImportMapping;
char szImportFile[256];
BOOL bImportReplace;

namespace {

void ReportImportFailure(HWND hwnd, LPCSTR what) {
    char text[1024];
    wsprintf(text, _(what), (LPCSTR)szImportFile);
    MessageBox(hwnd, text, AppCaption, MB_ICONEXCLAMATION);
}

// The file's rows in ImportList; FALSE, after telling the user why, when it has none.
BOOL ReadImportFile(HWND hwnd) {
    std::string bytes;
    UINT error = 0;
    if (!ReadWholeFile(szImportFile, MAX_LIST_BYTES, 0, &bytes, &error)) {
        switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: ReportImportFailure(hwnd, N_("File not found!\n%s")); break;
        case ERROR_FILE_TOO_LARGE: ReportImportFailure(hwnd, N_("%s is too large for an address list.")); break;
        case ERROR_NOT_ENOUGH_MEMORY: MessageBeep(0); break;
        default: {
            // The reason, a pipe or a folder or what the disk said, under the file's name.
            char text[1024];
            wsprintf(text, _("Cannot read %s"), (LPCSTR)szImportFile);
            lstrcat(text, "\n");
            FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0, text + lstrlen(text),
                          DWORD(sizeof text - lstrlen(text)), nullptr);
            MessageBox(hwnd, text, AppCaption, MB_ICONEXCLAMATION);
        }
        }
        return FALSE;
    }
    switch (ReadAddressList(std::move(bytes), &ImportList)) {
    case LIST_READ: return TRUE;
    case LIST_EMPTY: ReportImportFailure(hwnd, N_("%s holds no addresses.")); return FALSE;
    case LIST_NOT_TEXT: ReportImportFailure(hwnd, N_("%s is not a text file, so no address list.")); return FALSE;
    case LIST_NOT_LIST:
        ReportImportFailure(hwnd, N_("%s is no address list: neither CSV, nor vCards, nor LDIF."));
        return FALSE;
    case LIST_NO_MEMORY: MessageBeep(0); return FALSE;
    }
    return FALSE;
}

BOOL RunImportDialog(HWND hwnd) {
    ImportMapping = GuessColumnMapping(ImportList);
    bImportReplace = FALSE;
    FARPROC instance = MakeProcInstance((FARPROC)IMPORTDLGPROC, hInst);
    int result = DialogBox(hInst, "Import", hwnd, instance);
    FreeProcInstance(instance);
    return result == IDOK;
}

}  // namespace

void FormatImportReport(const ImportReport& report, LPSTR text) {
    char line[160];
    wsprintf(text,
             _("Labels added: %d\n"
               "Lines cut at 37 characters: %d\n"
               "Characters mapped to their closest letter: %d\n"
               "Characters dropped (no Windows-1252 form): %d\n"
               "Rows left out (the table is full at %d labels): %d"),
             report.added, report.linesCut, report.charsMapped, report.charsDropped, MAX_RECORDS,
             report.rowsFull);
    std::string more;
    if (report.rowsEmpty) wsprintf(line, _("\nRows without a first line, left out: %d"), report.rowsEmpty), more += line;
    if (report.folded) wsprintf(line, _("\nAddresses folded to fit four lines: %d"), report.folded), more += line;
    if (report.organisationsLeftOut)
        wsprintf(line, _("\nOrganisations left out for want of a line: %d"), report.organisationsLeftOut), more += line;
    if (report.postcodeMisfits)
        wsprintf(line, _("\nPostcodes not of their country's form, imported as given: %d"), report.postcodeMisfits),
            more += line;
    if (report.countriesUnknown)
        wsprintf(line, _("\nCountries no one knows, written as given: %d"), report.countriesUnknown), more += line;
    for (const std::string& note : report.notes) more += "\n  " + note;
    if (!report.dataMessage.empty()) more += "\n" + report.dataMessage;
    lstrcpyn(text + lstrlen(text), more.c_str(), IMPORT_REPORT_SIZE - lstrlen(text));
}

BOOL AddImportedLabels(const std::vector<LabelRecord>& labels) {
    int16_t first = nRecords;
    nRecords = int16_t(nRecords + labels.size());
    if (!ResizeRecords()) {
        nRecords = first;
        ResizeRecords();
        return FALSE;
    }
    if (!labels.empty()) {
        std::memcpy(&lpRecords[first], labels.data(), labels.size() * sizeof(LabelRecord));
        bUnsaved = 1;
    }
    // Appending moves no record, so a selected label stays where it is.
    if (!bSelected) nCurrent = nRecords;
    SyncLabelList(LIST_RELOAD_STRICT);
    return TRUE;
}

void ImportCommand(HWND hwnd) {
    if (!ChooseListFile(hwnd, LIST_IMPORT, szImportFile, sizeof szImportFile) || !ReadImportFile(hwnd) || !RunImportDialog(hwnd)) {
        ImportList = AddressList();
        return;
    }
    ImportReport report;
    std::vector<LabelRecord> labels =
        MakeLabels(ImportList, ImportMapping, bImportReplace ? MAX_RECORDS : MAX_RECORDS - nRecords, &report);
    ImportList = AddressList();
    // A list that gives no label changes nothing: a table it was to replace stays.
    if (labels.empty() && report.rowsFull == 0) {
        ReportImportFailure(hwnd, N_("%s holds no addresses: no row gives a label its first line."));
        return;
    }
    // Replacing the table drops it: its unsaved changes are asked about first, as New does.
    if (bImportReplace) {
        if (!QuerySaveChanges(hwnd)) return;
        NewTable(hwnd);
    }
    if (!AddImportedLabels(labels)) return;
    char text[IMPORT_REPORT_SIZE];
    FormatImportReport(report, text);
    MessageBox(hwnd, text, AppCaption, MB_ICONINFORMATION);
    SetFocus(hwndFields[0]);
}
