// Printing labels on label stock: every label of the table once, or the selected label a
// number of times, cell by cell on sheets of labels or one a page on a label printer's roll.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "labels/labels.h"
#include "stock/stock.h"

// What the user chose last time, kept in $XDG_CONFIG_HOME/quorvane/settings.
struct StockSettings {
    char szStock[80];         // "Avery L7160"
    int16_t nOffsetX;         // tenths of a millimetre, to the right
    int16_t nOffsetY;         // tenths of a millimetre, down
    int16_t nStartRow;        // the first free cell of a partly used sheet, from 1
    int16_t nStartColumn;
    char szFace[LF_FACESIZE];
    int16_t nTextSize;        // points for every label; 0 for the largest at which all fit
};

// The face labels print in when none was chosen.
#define DEFAULT_LABEL_FACE "Helv"
// The text sizes that can be chosen, in points, and the least a label too long for its sheet's
// size is set in alone (what is still too long is cut).
#define MIN_TEXT_SIZE 6
#define MAX_TEXT_SIZE 72
#define MIN_ALONE_TEXT_SIZE 4

void LoadStockSettings(StockSettings& settings);
BOOL SaveStockSettings(const StockSettings& settings);

// The installed families a label's face can be chosen from, in the order of their names.
std::vector<std::string> InstalledFaces(HDC hdc);
// Whether a family of that name (case aside) is installed.
BOOL FaceInstalled(HDC hdc, LPCSTR face);

// One job: the stock, the settings that place the labels, and what to print.
struct StockJob {
    const LabelStock* stock;
    StockSettings settings;
    BOOL bTestPage;                   // outlines and centre crosses only
    const LabelRecord* const* labels;  // in print order
    int16_t nLabels;
    int nCopies = 1;                   // the whole set of labels, that many times
};

// `records` in the order the label list shows them once it is filled with them in this order.
std::vector<const LabelRecord*> LabelsInListOrder(const LabelRecord* records, size_t count);

// `labels` in postcode order, for bulk mail: by country (the home country's first), postcode
// and name, each label's country and postcode read from its lines; labels alike keep their order.
void PutInPostcodeOrder(std::vector<const LabelRecord*>& labels, const std::string& home);

// The paper of `stock` as a DEVMODE asks for it (its sheet, or a roll's label), for the print
// dialog or CreateDC to find on the printer; the caller frees the block.
HGLOBAL StockPaper(const LabelStock& stock);

// The cells a job leaves free on its first sheet (before its start position).
int16_t FirstCell(const StockJob& job);

// Draws the labels of `job` on a printer context, sheet by sheet, ending each sheet with
// NEWFRAME, every label in one size where it fits; the result of the last NEWFRAME (1 when
// nothing was printed). `setSmaller`, when given, gets how many labels were set smaller to fit.
int DrawStockPages(HDC hdc, const StockJob& job, int16_t* setSmaller = nullptr);

// The character heights the labels of a job print at in cells of `cell`'s size (device units
// of `hdc`), less `margin` all round: one for the sheet, `chosen` (0: the largest at which
// every label fits whole, never below `sheetMinimum`); a label that does not fit at it gets the
// largest size that fits it alone, never below `aloneMinimum` (and is cut where it still does
// not fit).
struct LabelTextSizes {
    int sheet = 0;
    std::vector<int> heights;  // of each label, in the job's order
    int16_t nSmaller = 0;      // the labels set smaller than the sheet
};
LabelTextSizes SizeLabelText(HDC hdc, const RECT& cell, int margin, const LabelRecord* const* labels, int16_t count,
                             LPCSTR face, int chosen, int sheetMinimum, int aloneMinimum);

// A label's font: `face` at the character height `height`.
HFONT MakeLabelFont(LPCSTR face, int height);

// Draws the four lines of `record` inside `cell` less `margin` in `font`; what does not fit is
// cut at the cell's inner edge.
void DrawLabelText(HDC hdc, const RECT& cell, int margin, const LabelRecord& record, HFONT font);

// The sheet as the dialog previews it: the first sheet of `job`, scaled into `frame`.
void DrawSheetPreview(HDC hdc, const RECT& frame, const StockJob& job);
