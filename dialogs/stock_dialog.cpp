// The Print Labels dialog: a search box over the stock, the product's geometry, the first free
// label, the offsets and the face, each change shown at once in the preview of the first sheet.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "addresses/addresses.h"
#include "dialogs/dialogs.h"
#include "dialogs/stock_dialog.h"
#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
#include "res/resource.h"
#include <translate.h>

namespace {

StockChoice* Choice;              // the choice being made, while the dialog runs
// Row n of the list box is Shown[n]; FillStockList adds to both in one pass, which holds while the
// list box does not sort.
std::vector<const LabelStock*> Shown;  // the list's rows
const LabelStock* Current;
std::vector<std::string> Faces;  // the face list's rows: the installed families

// The preview's place in the dialog, in dialog units.
const RECT PreviewUnits = {166, 8, 296, 210};

// Rebuilds the rows for the search text. Current stays picked while it still matches; otherwise
// the first match takes its place, and with no match it becomes null.
void FillStockList(HWND hwnd) {
    char search[80] = "";
    GetDlgItemText(hwnd, IDC_STOCK_SEARCH, search, sizeof search);
    HWND list = GetDlgItem(hwnd, IDC_STOCK_LIST);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    Shown.clear();
    int selected = -1;
    for (const LabelStock& s : stock_database()) {
        if (!stock_matches(s, search)) continue;
        std::string row = s.name() + "  " + s.description;
        SendMessage(list, LB_ADDSTRING, 0, PTR_LPARAM(row.c_str()));
        if (&s == Current) selected = int(Shown.size());
        Shown.push_back(&s);
    }
    if (selected < 0 && !Shown.empty()) selected = 0, Current = Shown[0];
    if (Shown.empty()) Current = nullptr;
    if (selected >= 0) SendMessage(list, LB_SETCURSEL, WPARAM(selected), 0);
}

// Adds without clearing the list box, so it runs once a dialog, from InitStockDialog.
void FillFaceList(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    Faces = InstalledFaces(hdc);
    ReleaseDC(hwnd, hdc);
    HWND list = GetDlgItem(hwnd, IDC_STOCK_FACES);
    for (const std::string& face : Faces) SendMessage(list, LB_ADDSTRING, 0, PTR_LPARAM(face.c_str()));
}

// The row of the face of that name, case aside; -1 when it is not installed.
int FaceRow(LPCSTR face) {
    for (size_t row = 0; row < Faces.size(); ++row)
        if (lstrcmpi(Faces[row].c_str(), face) == 0) return int(row);
    return -1;
}

// The face typed is shown in the list: the face of that name, else the first that starts so.
void ShowTypedFace(HWND hwnd) {
    char face[LF_FACESIZE] = "";
    GetDlgItemText(hwnd, IDC_STOCK_FACE, face, sizeof face);
    int row = FaceRow(face);
    // The exact name was tried first, since a prefix search could stop at a longer name on an
    // earlier row. An empty box is left out because it would match any row.
    if (row < 0 && face[0]) row = int(SendDlgItemMessage(hwnd, IDC_STOCK_FACES, LB_FINDSTRING, WPARAM(-1), PTR_LPARAM(face)));
    // A row of -1 takes the highlight off. Setting the selection by message sends no
    // LBN_SELCHANGE, so TakePickedFace does not overwrite what is being typed.
    SendDlgItemMessage(hwnd, IDC_STOCK_FACES, LB_SETCURSEL, WPARAM(row), 0);
}

// The face picked in the list becomes the face typed.
void TakePickedFace(HWND hwnd) {
    LRESULT row = SendDlgItemMessage(hwnd, IDC_STOCK_FACES, LB_GETCURSEL, 0, 0);
    if (row < 0 || size_t(row) >= Faces.size()) return;
    char face[LF_FACESIZE] = "";
    GetDlgItemText(hwnd, IDC_STOCK_FACE, face, sizeof face);
    // Case counts here, so a typed "arial" becomes the list's "Arial". Setting the text raises
    // EN_CHANGE, through which StockCommand repaints the preview.
    if (lstrcmp(face, Faces[size_t(row)].c_str()) != 0) SetDlgItemText(hwnd, IDC_STOCK_FACE, Faces[size_t(row)].c_str());
}

void ShowStockInfo(HWND hwnd) {
    char text[128] = "";
    if (Current) {
        const LabelStock& s = *Current;
        if (s.roll)
            std::snprintf(text, sizeof text, _("Label printer roll: one %.1f x %.1f mm label a page"), s.label_width * 25.4 / 72,
                          s.label_height * 25.4 / 72);
        else
            std::snprintf(text, sizeof text, _("%s sheet: %d labels of %.1f x %.1f mm"), s.paper.c_str(), s.labels_per_sheet(),
                          s.label_width * 25.4 / 72, s.label_height * 25.4 / 72);
    }
    SetDlgItemText(hwnd, IDC_STOCK_INFO, text);
}

// Tenths of a millimetre from "1.5" or "-2"; FALSE beyond 50 mm either way.
BOOL ReadMillimetres(HWND hwnd, int id, int16_t& tenths) {
    char text[16] = "";
    GetDlgItemText(hwnd, id, text, sizeof text);
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // Refuses an empty box and anything left after the number, such as "1.5mm"; tenths then keeps
    // its old value.
    if (end == text || *end || value < -50 || value > 50) return FALSE;
    // The cast cuts towards zero, so half a unit is added away from zero first: 1.26 gives 12.6 +
    // 0.5 = 13.1, stored as 13, and -1.26 gives -13.
    tenths = int16_t(value * 10 + (value < 0 ? -0.5 : 0.5));
    return TRUE;
}

// An empty box, other text or a number out of range leaves value as it was. high must fit an
// int16_t.
BOOL ReadNumber(HWND hwnd, int id, int low, int high, int16_t& value) {
    BOOL ok = FALSE;
    UINT n = GetDlgItemInt(hwnd, id, &ok, FALSE);
    if (!ok || int(n) < low || int(n) > high) return FALSE;
    value = int16_t(n);
    return TRUE;
}

// Points for every label, or an empty box for the largest size at which all of them fit.
BOOL ReadTextSize(HWND hwnd, int16_t& points) {
    char text[8] = "";
    GetDlgItemText(hwnd, IDC_STOCK_SIZE, text, sizeof text);
    if (!text[0]) {
        points = 0;
        return TRUE;
    }
    return ReadNumber(hwnd, IDC_STOCK_SIZE, MIN_TEXT_SIZE, MAX_TEXT_SIZE, points);
}

// Reads the controls into the choice; with `quiet` unset, tells the user what is wrong.
BOOL ReadChoice(HWND hwnd, BOOL quiet) {
    // Fields are written straight into the caller's choice, even for the preview, so a cancelled
    // dialog may have changed it. The chain below stops at the first problem, and the number
    // fields after it keep their former values.
    StockChoice& c = *Choice;
    const char* problem = nullptr;
    int id = 0;
    c.bEveryLabel = SendDlgItemMessage(hwnd, IDC_STOCK_ALL, BM_GETCHECK, 0, 0) != 0;
    int across = Current && !Current->layouts.empty() ? Current->layouts[0].nx : 1;
    // Rounded up so that a partly filled last row counts: 10 labels at 4 across give (10 + 3) / 4
    // = 3 rows.
    int down = Current ? (Current->labels_per_sheet() + across - 1) / across : 1;
    if (!Current) problem = _("Choose the label stock to print on."), id = IDC_STOCK_SEARCH;
    else if (!c.bEveryLabel && !ReadNumber(hwnd, IDC_STOCK_COUNT, 1, 9999, c.nTimes))
        problem = _("The number of labels must be a whole number from 1 to 9999."), id = IDC_STOCK_COUNT;
    else if (!ReadNumber(hwnd, IDC_STOCK_ROW, 1, down, c.settings.nStartRow))
        problem = _("The first free row is not on this sheet."), id = IDC_STOCK_ROW;
    else if (!ReadNumber(hwnd, IDC_STOCK_COLUMN, 1, across, c.settings.nStartColumn))
        problem = _("The first free column is not on this sheet."), id = IDC_STOCK_COLUMN;
    else if (!ReadMillimetres(hwnd, IDC_STOCK_OFFSET_X, c.settings.nOffsetX))
        problem = _("The offset across must be a number of millimetres from -50 to 50."), id = IDC_STOCK_OFFSET_X;
    else if (!ReadMillimetres(hwnd, IDC_STOCK_OFFSET_Y, c.settings.nOffsetY))
        problem = _("The offset down must be a number of millimetres from -50 to 50."), id = IDC_STOCK_OFFSET_Y;
    else if (!ReadTextSize(hwnd, c.settings.nTextSize))
        problem = _("The size must be a whole number of points from 6 to 72, or empty for the largest that fits."),
        id = IDC_STOCK_SIZE;
    c.bPostcodeOrder = SendDlgItemMessage(hwnd, IDC_STOCK_POSTCODE_ORDER, BM_GETCHECK, 0, 0) != 0;
    char country[64] = "";
    GetDlgItemText(hwnd, IDC_STOCK_COUNTRY, country, sizeof country);
    std::string home = CountryCode(country);
    // Declared outside the block below because problem points into it until the message box is
    // shown.
    char countryProblem[256];
    // An unknown country is reported only when nothing before it is wrong, and not for the
    // preview, so a half-typed name does not blank the sheet.
    if (home.empty() && !problem && !quiet) {
        wsprintf(countryProblem, _("No country is known as \"%s\".\nType the home country's code (DE) or its name."), country);
        problem = countryProblem, id = IDC_STOCK_COUNTRY;
    }
    // The preview shows the order as far as the country typed so far allows.
    if (!home.empty() || c.home.empty()) c.home = home.empty() ? HomeCountry() : home;
    GetDlgItemText(hwnd, IDC_STOCK_FACE, c.settings.szFace, sizeof c.settings.szFace);
    int faceRow = FaceRow(c.settings.szFace);
    if (faceRow >= 0) lstrcpyn(c.settings.szFace, Faces[size_t(faceRow)].c_str(), sizeof c.settings.szFace);
    // The preview draws in what stands in for a face that is not there; nothing prints in it.
    char text[LF_FACESIZE + 200];
    if (!problem && faceRow < 0 && !quiet) {
        if (c.settings.szFace[0]) {
            wsprintf(text, _("The face %s is not installed.\nChoose one from the list."), c.settings.szFace);
            problem = text;
        } else {
            problem = _("Choose the face to print in from the list.");
        }
        id = IDC_STOCK_FACES;
    }
    if (problem) {
        if (!quiet) {
            MessageBox(hwnd, problem, AppCaption, MB_OK | MB_ICONEXCLAMATION);
            SetFocus(GetDlgItem(hwnd, id));
        }
        return FALSE;
    }
    // Current is not null here: the first test of the chain makes that a problem, and a problem
    // has returned by now.
    c.stock = Current;
    lstrcpyn(c.settings.szStock, Current->name().c_str(), sizeof c.settings.szStock);
    return TRUE;
}

// Draws from the controls as they stand: while ReadChoice finds a problem in one of them, the
// preview stays blank.
void PaintPreview(HWND hwnd) {
    PAINTSTRUCT ps;
    // Called even when nothing will be drawn: otherwise the area would stay invalid and WM_PAINT
    // would keep coming.
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT frame = PreviewUnits;
    MapDialogRect(hwnd, &frame);
    if (Current && ReadChoice(hwnd, TRUE)) {
        // In the order they print.
        std::vector<const LabelRecord*> labels = LabelsInListOrder();
        if (Choice->bPostcodeOrder) PutInPostcodeOrder(labels, Choice->home);
        // The job borrows the pointers held in labels, so the vector must outlive the drawing.
        StockJob job = {Current, Choice->settings, FALSE, labels.data(), int16_t(labels.size())};
        int old = SetBkMode(hdc, TRANSPARENT);
        DrawSheetPreview(hdc, frame, job);
        SetBkMode(hdc, old);
    }
    EndPaint(hwnd, &ps);
}

// Erases the background too, so that the old sheet does not remain when PaintPreview then draws
// nothing.
void RepaintPreview(HWND hwnd) {
    RECT frame = PreviewUnits;
    MapDialogRect(hwnd, &frame);
    InvalidateRect(hwnd, &frame, TRUE);
}

// The order matters: Current is set before FillStockList, which looks for it to highlight, and the
// faces are filled in before ShowTypedFace searches them.
void InitStockDialog(HWND hwnd) {
    CenterDialog(hwnd);
    const StockSettings& s = Choice->settings;
    Current = find_stock(s.szStock);
    FillStockList(hwnd);
    ShowStockInfo(hwnd);
    SendDlgItemMessage(hwnd, IDC_STOCK_ALL, BM_SETCHECK, 1, 0);
    EnableWindow(GetDlgItem(hwnd, IDC_STOCK_SELECTED), bSelected ? TRUE : FALSE);
    SetDlgItemInt(hwnd, IDC_STOCK_COUNT, 1, FALSE);
    SetDlgItemInt(hwnd, IDC_STOCK_ROW, UINT(s.nStartRow), FALSE);
    SetDlgItemInt(hwnd, IDC_STOCK_COLUMN, UINT(s.nStartColumn), FALSE);
    char text[16];
    // %g drops trailing zeros, and ReadMillimetres reads the text back to the same tenths: 15
    // shows as 1.5, -20 as -2.
    std::snprintf(text, sizeof text, "%g", s.nOffsetX / 10.0);
    SetDlgItemText(hwnd, IDC_STOCK_OFFSET_X, text);
    std::snprintf(text, sizeof text, "%g", s.nOffsetY / 10.0);
    SetDlgItemText(hwnd, IDC_STOCK_OFFSET_Y, text);
    SendDlgItemMessage(hwnd, Choice->bPostcodeOrder ? IDC_STOCK_POSTCODE_ORDER : IDC_STOCK_LIST_ORDER, BM_SETCHECK, 1, 0);
    SetDlgItemText(hwnd, IDC_STOCK_COUNTRY, Choice->home.c_str());
    FillFaceList(hwnd);
    SetDlgItemText(hwnd, IDC_STOCK_FACE, s.szFace);
    ShowTypedFace(hwnd);
    // A size of 0 leaves the box empty, which ReadTextSize turns back into 0.
    if (s.nTextSize > 0) SetDlgItemInt(hwnd, IDC_STOCK_SIZE, UINT(s.nTextSize), FALSE);
    SetFocus(GetDlgItem(hwnd, IDC_STOCK_SEARCH));
}

void StockCommand(HWND hwnd, WPARAM id, UINT notification) {
    switch (id) {
    case IDC_STOCK_SEARCH:
        if (notification != EN_CHANGE) return;
        FillStockList(hwnd);
        ShowStockInfo(hwnd);
        RepaintPreview(hwnd);
        return;
    case IDC_STOCK_LIST: {
        if (notification != LBN_SELCHANGE && notification != LBN_DBLCLK) return;
        LRESULT row = SendDlgItemMessage(hwnd, IDC_STOCK_LIST, LB_GETCURSEL, 0, 0);
        // With no row picked LB_GETCURSEL gives a negative number, and Current stays as it is.
        if (row >= 0 && size_t(row) < Shown.size()) Current = Shown[size_t(row)];
        ShowStockInfo(hwnd);
        RepaintPreview(hwnd);
        return;
    }
    case IDC_STOCK_FACE:
        if (notification != EN_CHANGE) return;
        ShowTypedFace(hwnd);
        RepaintPreview(hwnd);
        return;
    case IDC_STOCK_FACES:
        if (notification == LBN_SELCHANGE || notification == LBN_DBLCLK) TakePickedFace(hwnd);
        return;
    case IDOK:
    case IDC_STOCK_TEST:
        if (!ReadChoice(hwnd, FALSE)) return;
        Choice->bTestPage = id == IDC_STOCK_TEST;
        EndDialog(hwnd, 1);
        return;
    case IDCANCEL:
        EndDialog(hwnd, 0);
        return;
    default:
        // The remaining boxes and buttons need no more than a repaint, since PaintPreview reads
        // the controls itself.
        if (notification == EN_CHANGE || notification == BN_CLICKED) RepaintPreview(hwnd);
        return;
    }
}

}  // namespace

BOOL STOCKDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitStockDialog(hwnd);
        return 0;  // the focus is set
    case WM_PAINT:
        PaintPreview(hwnd);
        return 1;
    case WM_CLOSE:
        EndDialog(hwnd, 0);
        return 1;
    case WM_COMMAND:
        StockCommand(hwnd, wParam, HIWORD(lParam));
        return 1;
    }
    return 0;
}

// Everything but settings is overwritten first; settings supply the values the dialog opens with.
// The dialog's state lives in file-level variables, so two dialogs cannot run at once.
BOOL ChooseStock(HWND owner, StockChoice& choice) {
    choice.stock = nullptr;
    choice.bEveryLabel = TRUE;
    choice.nTimes = 1;
    choice.bTestPage = FALSE;
    choice.bPostcodeOrder = FALSE;
    choice.home = HomeCountry();
    // Set before DialogBox, because WM_INITDIALOG already reads through it.
    Choice = &choice;
    FARPROC instance = MakeProcInstance(FARPROC(STOCKDLGPROC), hInst);
    int result = DialogBox(hInst, "Stock", owner, instance);
    FreeProcInstance(instance);
    Choice = nullptr;
    Shown.clear();
    Faces.clear();
    // A stock alone is not enough, since the preview also sets it before a cancel; the 1 comes
    // from Print or Test page. A dialog that could not be created gives -1.
    return result == 1 && choice.stock;
}
