#include "gdi/printer/printer_device.h"
