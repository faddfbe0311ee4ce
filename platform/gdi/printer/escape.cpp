// Escape: the printer's job control, answered by the printer device of a context. Other
// devices support no escapes.
#include <cstring>

#include "gdi/device_context.h"
#include "printer_device.h"

using namespace gdi;

namespace {

// Null both for a handle that gives no context and for a device that is no printer, so either form
// of Escape answers 0 in both cases.
PrinterDevice* printer_of(HDC hdc) {
    DeviceContext* dc = context_from(hdc);
    return dc ? dc->device->printer() : nullptr;
}

// Backs QUERYESCSUPPORT and mirrors the switch in Escape: a new escape needs a case in both.
// SETABORTPROC counts as supported because the FARPROC form carries it out.
bool supported(int escape) {
    switch (escape) {
    case NEWFRAME:
    case ABORTDOC:
    case QUERYESCSUPPORT:
    case SETABORTPROC:
    case STARTDOC:
    case ENDDOC:
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET: return true;
    default: return false;
    }
}

}  // namespace

int Escape(HDC hdc, int escape, int count, LPCSTR input, void* output) {
    PrinterDevice* printer = printer_of(hdc);
    if (!printer) return 0;
    switch (escape) {
    case NEWFRAME: return printer->new_frame();
    case ABORTDOC: return printer->abort_document();
    case STARTDOC: return printer->start_document(input, count);
    case ENDDOC: return printer->end_document();
    case GETPHYSPAGESIZE:
        if (!output) return SP_ERROR;
        *static_cast<POINT*>(output) = printer->page_size();
        return 1;
    case GETPRINTINGOFFSET:
        if (!output) return SP_ERROR;
        *static_cast<POINT*>(output) = printer->printing_offset();
        return 1;
    case QUERYESCSUPPORT: {
        // The input holds the queried escape as a 16-bit number, so fewer than two bytes answer 0.
        // It is copied out because a char pointer need not be aligned for int16_t.
        if (!input || count < 2) return 0;
        int16_t asked;
        std::memcpy(&asked, input, sizeof asked);
        return supported(asked) ? 1 : 0;
    }
    case SETABORTPROC: return SP_ERROR;  // the procedure comes through the other form
    default: return 0;
    }
}

int Escape(HDC hdc, int escape, int count, FARPROC abortProcedure, void* output) {
    PrinterDevice* printer = printer_of(hdc);
    // No printer gives 0, as in the other form; a printer asked for anything but SETABORTPROC
    // gives SP_ERROR.
    if (!printer || escape != SETABORTPROC) return printer ? SP_ERROR : 0;
    printer->set_abort_procedure(abortProcedure);
    return 1;
}
