#include <commdlg.h>
#include "gdi/printer/printing.h"
