/*
 * Import and Export fill the same OPENFILENAME record, and the platform's open or save dialog
 * writes the chosen path straight into the caller's buffer.
 */
#include "dialogs/list_file_dialog.h"

#include <commdlg.h>
#include <translate.h>

namespace {

// Label and pattern alternate, each ended by a null; the literal's own terminator supplies the
// second null that ends the list.
const char szImportFilter[] =
    N_("Lists (*.csv;*.vcf;*.ldif)") "\0*.csv;*.vcf;*.ldif;*.txt\0"
    N_("CSV Files (*.csv)") "\0*.csv\0"
    N_("vCard Files (*.vcf)") "\0*.vcf\0"
    N_("LDIF Files (*.ldif)") "\0*.ldif\0"
    N_("All Files (*.*)") "\0*.*\0";

const char szExportFilter[] =
    N_("CSV Files (*.csv)") "\0*.csv\0"
    N_("vCard Files (*.vcf)") "\0*.vcf\0";

}  // namespace

BOOL ChooseListFile(HWND owner, ListFileDialog kind, LPSTR path, DWORD size) {
    // The dialog would offer whatever the buffer held as the initial file name.
    path[0] = 0;
    OPENFILENAME ofn = {};
    ofn.lStructSize = 72;
    ofn.hwndOwner = owner;
    ofn.lpstrFile = path;
    ofn.nMaxFile = size;
    if (kind == LIST_IMPORT) {
        ofn.lpstrFilter = szImportFilter;
        ofn.lpstrTitle = _("Import");
        ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        return GetOpenFileName(&ofn);
    }
    ofn.lpstrFilter = szExportFilter;
    ofn.lpstrTitle = _("Export");
    ofn.lpstrDefExt = "csv";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_EXTENSIONOFTYPE;
    return GetSaveFileName(&ofn);
}
