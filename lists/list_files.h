// Whole files for the address lists, through the kernel's file calls.
#pragma once

#include <string>

#include <windows.h>

// An address list larger than this is no list of labels.
#define MAX_LIST_BYTES (16L * 1024 * 1024)

// Writes the file whole through a replacement, so that a failed write leaves what was there
// whole. FALSE when the file could not be written, with the reason's code in *error (0 for
// none known): a device, a pipe or a folder is never written.
BOOL WriteWholeFile(LPCSTR path, const std::string& bytes, UINT* error = nullptr);
