#include "device_context.h"
#include "gdi/printer/named_printer.h"
