// The faces labels can be printed in: the installed families, as the platform lists them.
#include "stock/stock_print.h"

namespace {

int AddFamily(const ENUMLOGFONT* font, const NEWTEXTMETRIC*, int, LPARAM data) {
    LPARAM_PTR(std::vector<std::string>*, data)->push_back(font->elfLogFont.lfFaceName);
    return 1;
}

int FoundFamily(const ENUMLOGFONT*, const NEWTEXTMETRIC*, int, LPARAM data) {
    *LPARAM_PTR(BOOL*, data) = TRUE;
    return 0;
}

}  // namespace

std::vector<std::string> InstalledFaces(HDC hdc) {
    std::vector<std::string> faces;
    EnumFontFamilies(hdc, nullptr, FARPROC(AddFamily), PTR_LPARAM(&faces));
    return faces;
}

BOOL FaceInstalled(HDC hdc, LPCSTR face) {
    BOOL found = FALSE;
    if (face && *face) EnumFontFamilies(hdc, face, FARPROC(FoundFamily), PTR_LPARAM(&found));
    return found;
}
