#include "commdlg/print_dialog.h"
#include "gdi/printer/printing.h"
#include "gdi/printer/printer_media.h"
