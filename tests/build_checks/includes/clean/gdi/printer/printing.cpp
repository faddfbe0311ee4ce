#include "printing.h"
#include <cups/cups.h>
#include "gdi/printer/printer_media.h"
