// Whole files for the address lists, through the kernel's file calls.
#pragma once

#include <string>
#include <vector>

#include "labels/labels.h"

enum FileReadResult { FILE_READ, FILE_NOT_FOUND, FILE_UNREADABLE, FILE_TOO_LARGE };

// An address list larger than this is no list of labels.
#define MAX_LIST_BYTES (16L * 1024 * 1024)

FileReadResult ReadWholeFile(LPCSTR path, LONG limit, std::string* bytes);

// Writes the file whole through a replacement, so that a failed write leaves what was there
// whole. FALSE when the file could not be written, with the reason's code in *error (0 for
// none known): a device, a pipe or a folder is never written.
BOOL WriteWholeFile(LPCSTR path, const std::string& bytes, UINT* error = nullptr);

// The records of a label file, every one of them, each line ending within its 38 bytes.
FileReadResult ReadLabelRecords(LPCSTR path, std::vector<LabelRecord>* records);
