// A wing that names the main window's header.
#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
