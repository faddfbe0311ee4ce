// A label file printed on label stock with nothing but the kernel's file calls and a printer
// context made by name: no window, no dialog, no display.
#include "stock/print_label_file.h"

#include <commdlg.h>

#include <cstdio>
#include <vector>

#include "addresses/addresses.h"
#include "labels/labels.h"
#include "stock/stock_print.h"
#include <translate.h>

namespace {

// Every record of the file is printed, however many a count of labels holds.
constexpr int16_t kLabelFileLimit = 32767;

// A message in the user's language about `name`.
std::string Said(const char* format, const std::string& name) {
    std::string text = _(format);
    size_t at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, name);
}

// Lets each failure be reported and returned in one statement; `message` may be null when the
// caller wants only the result.
LabelFilePrintResult Fail(LabelFilePrintResult result, std::string* message, const std::string& text) {
    if (message) *message = text;
    return result;
}

// The reason the platform gives for the last printer failure, on one line.
std::string PrinterError() {
    char text[400] = "";
    GetPrinterError(text, sizeof text);
    std::string line;
    for (const char* at = text; *at; ++at) line += *at == '\n' ? ' ' : *at;
    return line;
}

// The records of a label file, as Open reads them: only whole 152-byte records make one.
LabelFilePrintResult ReadLabels(LPCSTR path, LabelFileRecords* records, std::string* message) {
    OFSTRUCT of{};
    UINT error = 0;
    switch (ReadLabelFile(path, kLabelFileLimit, records, &of)) {
    case READ_DONE: break;
    case READ_FAILED: error = of.nErrCode; break;
    case READ_NO_MEMORY: error = ERROR_NOT_ENOUGH_MEMORY; break;
    }
    if (error) {
        switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return Fail(LABELS_NO_FILE, message, Said(N_("%s: no such file"), path));
        case ERROR_FILE_TOO_LARGE: return Fail(LABELS_NOT_LABEL_FILE, message, Said(N_("%s: too large for a label file"), path));
        }
        char reason[128] = "";
        FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0, reason, sizeof reason, nullptr);
        return Fail(LABELS_NO_FILE, message, Said(N_("cannot read %s"), path) + ": " + reason);
    }
    LabelFilePrintResult result = LABELS_PRINTED;
    if (records->held > kLabelFileLimit)
        result = Fail(LABELS_NOT_LABEL_FILE, message, Said(N_("%s: too large for a label file"), path));
    else if (records->size == 0)
        result = Fail(LABELS_NOT_LABEL_FILE, message, Said(N_("%s holds no labels"), path));
    else if (records->size % LONG(sizeof(LabelRecord)) != 0)
        result = Fail(LABELS_NOT_LABEL_FILE, message, Said(N_("%s is not a label file"), path));
    if (result != LABELS_PRINTED) FreeLabelFileRecords(records);
    return result;
}

// The stock's paper travels as the device mode, which must stay locked until CreateDC returns and
// is freed here afterwards. For a PDF the name is the output file; for CUPS it is the queue, and
// an empty name becomes null for the default printer.
HDC CreateOutputDC(const LabelStock& stock, const LabelFileOutput& output) {
    HGLOBAL paper = StockPaper(stock);
    const void* mode = GlobalLock(paper);
    HDC hdc = output.bToFile ? CreateDC("PDF", "PDF file", output.name.c_str(), mode)
                             : CreateDC("CUPS", output.name.empty() ? nullptr : output.name.c_str(), nullptr, mode);
    GlobalUnlock(paper);
    GlobalFree(paper);
    return hdc;
}

// The records read printed on the stock named; `path` names the job.
LabelFilePrintResult PrintRecords(LPCSTR path, const LabelFileRecords& records, LPCSTR stockName,
                                  const LabelFileOutput& output, std::string* message, BOOL bPostcodeOrder) {
    std::optional<LabelStock> stock = stock_named(stockName ? stockName : "");
    if (!stock || sheet_cells(*stock).empty()) {
        std::string name = stockName ? stockName : "";
        std::string why = why_not_offered(name);
        return Fail(LABELS_UNKNOWN_STOCK, message, Said(N_("no label stock is called %s"), name) + (why.empty() ? "" : " (" + why + ")"));
    }

    LabelFilePrintResult noOutput = output.bToFile ? LABELS_NO_OUTPUT : LABELS_NO_QUEUE;
    HDC hdc = CreateOutputDC(*stock, output);
    if (!hdc) return Fail(noOutput, message, PrinterError());

    std::vector<const LabelRecord*> labels = LabelsInListOrder(records.lpRecords, size_t(records.count));
    if (bPostcodeOrder) PutInPostcodeOrder(labels, HomeCountry());
    StockJob job = {&*stock, {}, FALSE, labels.data(), int16_t(labels.size())};
    LoadStockSettings(job.settings);
    job.settings.nStartRow = job.settings.nStartColumn = 1;
    // The face the dialog chose last may have gone since: the default stands in, and says so.
    std::string note;
    if (!FaceInstalled(hdc, job.settings.szFace)) {
        char text[400];
        std::snprintf(text, sizeof text, _(" (the face %s is not installed: printed in %s)"), job.settings.szFace,
                      DEFAULT_LABEL_FACE);
        note = text;
        lstrcpy(job.settings.szFace, DEFAULT_LABEL_FACE);
    }

    const char* name = path;
    for (const char* at = path; *at; ++at)
        if (*at == '/') name = at + 1;
    int pages = 0;
    int16_t smaller = 0;
    BOOL drawn = Escape(hdc, STARTDOC, lstrlen(name), name, nullptr) > 0;
    if (drawn) {
        pages = (int(labels.size()) + int(sheet_cells(*stock).size()) - 1) / int(sheet_cells(*stock).size());
        drawn = DrawStockPages(hdc, job, &smaller) > 0;
        if (!drawn) Escape(hdc, ABORTDOC, 0, LPCSTR(nullptr), nullptr);
    }
    BOOL delivered = drawn && Escape(hdc, ENDDOC, 0, LPCSTR(nullptr), nullptr) > 0;
    DeleteDC(hdc);
    if (!drawn) return Fail(noOutput, message, output.bToFile ? Said(N_("%s: the PDF could not be made"), output.name) : _("the job could not be made"));
    if (!delivered) return Fail(noOutput, message, PrinterError());

    char text[400];
    std::snprintf(text, sizeof text, _("%d labels of %s on %d %s to %s"), int(labels.size()), ProgramText(stock->name()).c_str(), pages,
                  pages == 1 ? _("page") : _("pages"),
                  output.bToFile ? output.name.c_str() : output.name.empty() ? _("the default printer") : output.name.c_str());
    // The sheet is set in one size; a label too long for it is set smaller alone, and said so.
    if (smaller > 0) {
        char set[200];
        std::snprintf(set, sizeof set, smaller == 1 ? _(" (%d label set smaller to fit)") : _(" (%d labels set smaller to fit)"),
                      smaller);
        note = set + note;
    }
    if (message) *message = text + note;
    return LABELS_PRINTED;
}

}  // namespace

LabelFilePrintResult PrintLabelFile(LPCSTR path, LPCSTR stockName, const LabelFileOutput& output,
                                    std::string* message, BOOL bPostcodeOrder) {
    LabelFileRecords records;
    LabelFilePrintResult read = ReadLabels(path, &records, message);
    if (read != LABELS_PRINTED) return read;
    LabelFilePrintResult printed = PrintRecords(path, records, stockName, output, message, bPostcodeOrder);
    FreeLabelFileRecords(&records);
    return printed;
}
