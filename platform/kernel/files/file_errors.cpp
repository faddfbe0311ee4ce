/*
 * Carries a failure from the errno of a POSIX call to a sentence the user can read.
 * file_error_code turns errno into a Windows error code, file_error_text picks the English
 * sentence for such a code, and FormatMessage translates that sentence and copies it into the
 * caller's buffer. The steps share no state.
 */
#include "kernel/files/file_errors.h"

#include <translate.h>

#include <cerrno>
#include <cstdio>

#include "kernel/translations.h"

namespace kernel {

// Never gives 0, not even for an errno of 0, so read_whole can keep 0 for "no error". Pass errno
// before another call can overwrite it.
UINT file_error_code(int error) {
    switch (error) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_BAD_PATHNAME;
        case EMFILE:
        case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
        case EACCES:
        case EPERM: return ERROR_ACCESS_DENIED;
        case EROFS: return ERROR_WRITE_PROTECT;
        case ENOSPC:
        case EDQUOT: return ERROR_HANDLE_DISK_FULL;
        case EEXIST: return ERROR_FILE_EXISTS;
        case EISDIR: return ERROR_DIRECTORY;
        case ENXIO:
        case ENODEV: return ERROR_BAD_FILE_TYPE;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        // read_whole handles the ELOOP of a link it was told not to follow before coming here.
        case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
        case EILSEQ: return ERROR_INVALID_NAME;
        default: return ERROR_GEN_FAILURE;
    }
}

// N_ only marks the sentences for translation, so the result is still English until FormatMessage
// passes it to translate. Some codes here have no errno above, such as ERROR_FILE_TOO_LARGE, which
// read_whole sets itself.
const char* file_error_text(UINT code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND: return N_("The file does not exist.");
        case ERROR_PATH_NOT_FOUND: return N_("The folder does not exist.");
        case ERROR_BAD_PATHNAME: return N_("A part of the path is a file, not a folder.");
        case ERROR_TOO_MANY_OPEN_FILES: return N_("Too many files are open.");
        case ERROR_ACCESS_DENIED: return N_("Permission denied.");
        case ERROR_WRITE_PROTECT: return N_("The disk is read-only.");
        case ERROR_SHARING_VIOLATION: return N_("Another program is saving the file.");
        case ERROR_HANDLE_DISK_FULL: return N_("The disk is full.");
        case ERROR_FILE_EXISTS: return N_("Another file of this name was made meanwhile.");
        case ERROR_NOT_ENOUGH_MEMORY: return N_("There is not enough memory.");
        case ERROR_BAD_FILE_TYPE: return N_("It is not a regular file.");
        case ERROR_FILE_TOO_LARGE: return N_("The file is too large.");
        case ERROR_DIRECTORY: return N_("It is a folder.");
        case ERROR_SYMLINK_NOT_SUPPORTED: return N_("It is a symbolic link, which is not followed here.");
        case ERROR_FILENAME_EXCED_RANGE: return N_("The name is too long.");
        case ERROR_CANT_RESOLVE_FILENAME: return N_("Its links lead round in a circle.");
        case ERROR_INVALID_NAME: return N_("The name cannot be spelt on this disk.");
        case ERROR_FILE_INVALID: return N_("Another program changed the file.");
        case ERROR_FILE_READ_ONLY: return N_("The file is read-only.");
        case ERROR_STOPPED_ON_SYMLINK: return N_("A folder on the way is a link to a place others may use.");
        case ERROR_INVALID_OWNER: return N_("A folder on the way belongs to another user.");
        default: return N_("The disk reported an error.");
    }
}

}  // namespace kernel

DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer,
                    DWORD size, void* arguments) {
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer || size == 0 || messageId > 0xFFFF)
        return 0;
    // In the user's language, as the message it ends.
    int length = std::snprintf(buffer, size, "%s", kernel::translate(kernel::file_error_text(UINT(messageId))));
    // snprintf's length leaves out the closing null, so a length equal to size was already cut:
    // "The disk is full." has 17 characters and needs a size of 18. With 17 the result is 0,
    // though the buffer holds the first 16.
    return length < 0 || DWORD(length) >= size ? 0 : DWORD(length);
}
