// The file dialog of Import and Export: the address list types, and the name chosen.
#pragma once

#include <windows.h>

enum ListFileDialog { LIST_IMPORT, LIST_EXPORT };

// The path chosen in `path` (a buffer of `size` bytes); FALSE when the dialog was cancelled.
// Import takes an existing file. Export gives a name typed without an extension the chosen
// type's, .csv or .vcf, and asks before it replaces a file.
BOOL ChooseListFile(HWND owner, ListFileDialog kind, LPSTR path, DWORD size);
