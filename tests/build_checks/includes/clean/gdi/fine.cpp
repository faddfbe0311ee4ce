#include <windows.h>
#include "gdi/text.h"
#include "text.h"
