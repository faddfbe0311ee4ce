/*
 * Writes a byte string in chunks to a replacement file, whose closing is told whether every chunk
 * went through.
 */
#include "lists/list_files.h"

BOOL WriteWholeFile(LPCSTR path, const std::string& bytes, UINT* error) {
    OFSTRUCT of;
    of.nErrCode = 0;
    if (error) *error = 0;
    HFILE file = CreateReplacement(path, &of, 0);
    if (file == HFILE_ERROR) {
        if (error) *error = of.nErrCode;
        return FALSE;
    }
    BOOL written = TRUE;
    for (size_t done = 0; done < bytes.size() && written;) {
        // 70000 bytes go as 32768, 32768 and 4464; an empty string skips the loop and still counts
        // as written.
        UINT chunk = UINT(bytes.size() - done > 32768 ? 32768 : bytes.size() - done);
        written = _lwrite(file, bytes.data() + done, chunk) == chunk;
        done += chunk;
    }
    // Closed after a failed write too, and then FALSE whatever the close returns.
    BOOL replaced = CloseReplacement(file, written, &of) != REPLACE_FAILED && written;
    if (!replaced && error) *error = of.nErrCode;
    return replaced;
}
