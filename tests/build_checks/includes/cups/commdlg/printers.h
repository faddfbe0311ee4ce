#include <commdlg.h>
#  include <cups/cups.h>
