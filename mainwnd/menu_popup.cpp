// The Edit popup offers what the active field and the clipboard allow at the moment it opens.
#include "mainwnd/mainwnd.h"
#include "res/resource.h"

void InitEditPopup(HMENU popup) {
    EnableMenuItem(popup, IDM_EDIT_PASTE,
                   MF_BYCOMMAND | (IsClipboardFormatAvailable(CF_TEXT) ? MF_ENABLED : MF_GRAYED));

    // Before any field was used there is no selection to cut, copy or delete.
    DWORD selection = hwndActiveField ? DWORD(SendMessage(hwndActiveField, EM_GETSEL, 0, 0)) : 0;
    UINT state = LOWORD(selection) == HIWORD(selection) ? MF_GRAYED : MF_ENABLED;
    EnableMenuItem(popup, IDM_EDIT_CUT, MF_BYCOMMAND | state);
    EnableMenuItem(popup, IDM_EDIT_COPY, MF_BYCOMMAND | state);
    EnableMenuItem(popup, IDM_EDIT_DELETE, MF_BYCOMMAND | state);
}
