// Reading a file whole, as the program reads its settings, the label templates and address
// lists: only a regular file, never a pipe, a device or a folder, which could keep the read
// waiting or never end, and never more than the caller's limit for that kind of file.
#pragma once

#include <string>

#include "windows.h"

// Refuse a symbolic link instead of reading the file it leads to.
#define RF_NOFOLLOW 0x0001

// The bytes of the file at `path` (spelt as the program spells names) in `*bytes`. FALSE on
// failure with the reason in `*error`, which FormatMessage puts in words: ERROR_FILE_NOT_FOUND
// or ERROR_PATH_NOT_FOUND, ERROR_DIRECTORY, ERROR_BAD_FILE_TYPE (a pipe or a device),
// ERROR_SYMLINK_NOT_SUPPORTED (RF_NOFOLLOW), ERROR_FILE_TOO_LARGE (more than `limit` bytes),
// ERROR_ACCESS_DENIED, ERROR_NOT_ENOUGH_MEMORY, or what the disk reported.
BOOL ReadWholeFile(LPCSTR path, DWORD limit, UINT flags, std::string* bytes, UINT* error);
