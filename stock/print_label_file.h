// Printing a label file on label stock without a window, for the command line: every label of
// the file once, in the order the label list shows them, cell by cell on the sheets of the
// named stock (one label a page on a label printer's roll), to a PDF file or a CUPS queue.
// Needs no display: no window is made and no X server is asked.
#pragma once

#include <windows.h>

#include <string>

// Where the pages go.
struct LabelFileOutput {
    BOOL bToFile;     // a PDF file, else a CUPS queue
    std::string name; // the PDF file's path, or the queue ("" for the one CUPS names as default)
};

// What became of it. Every failure leaves nothing half-printed behind: no job is sent and no
// file is written.
enum LabelFilePrintResult {
    LABELS_PRINTED,
    LABELS_NO_FILE,         // the label file is not there, or cannot be read
    LABELS_NOT_LABEL_FILE,  // it is no label file (not whole 152-byte records), or holds none
    LABELS_UNKNOWN_STOCK,   // no stock of that name, as the Print Labels dialog finds it
    LABELS_NO_QUEUE,        // the queue does not exist or is not accepting jobs, or no server
    LABELS_NO_OUTPUT        // the PDF file cannot be written
};

// Prints the labels of the file at `path` on the stock named `stock` ("Avery L7160", any
// case), from the sheet's first cell, with the offsets and face of the Print Labels dialog's
// last use (a face no longer installed gives way to the default face, and the message says
// so). `message` gets one line saying what went wrong, or how many labels on how many pages
// went where (and how many labels were set smaller than the rest of the sheet to fit), in the
// program's character set, as its file names are spelled.
LabelFilePrintResult PrintLabelFile(LPCSTR path, LPCSTR stock, const LabelFileOutput& output, std::string* message);
