// The faces of the tool bar buttons: eight standard faces from BttnCur and three of the
// program's own bitmaps.
#include <bttncur.h>

#include "bars/bars.h"
#include "mainwnd/mainwnd.h"
#include "res/resource.h"

HDC hMemDC;

namespace {

// Face states: 0 up, 1 pressed, 2 focused; BttnCur's state value for each.
const WORD BttnCurState[3] = {COMMANDBUTTON_UP, COMMANDBUTTON_DOWN, COMMANDBUTTON_FOCUS};

// The states are compared whole, not bit by bit: a disabled button, or one drawn with any
// other state bit, shows the plain face. -1 draws nothing.
int FaceState(const DRAWITEMSTRUCT* item) {
    switch (item->itemAction) {
    case ODA_DRAWENTIRE:
        return 0;
    case ODA_FOCUS:
        return item->itemState == ODS_FOCUS ? 2 : 0;
    case ODA_SELECT:
        return item->itemState == (ODS_SELECTED | ODS_FOCUS) ? 1 : 0;
    }
    return -1;
}

// The bitmap is loaded for this one draw and deleted after it, so redraws never pile up
// objects; only the memory DC is kept.
void CopyBitmapFace(HDC hdc, LPCSTR word, int faceState) {
    char name[16];
    wsprintf(name, "%s%d", word, faceState + 1);
    if (!hMemDC) hMemDC = CreateCompatibleDC(hdc);
    HBITMAP face = LoadBitmap(hInst, name);
    HBITMAP old = SelectObject(hMemDC, face);
    BitBlt(hdc, 0, 0, 24, 22, hMemDC, 0, 0, SRCCOPY);
    SelectObject(hMemDC, old);
    DeleteObject(face);
}

}  // namespace

void DrawToolButton(const DRAWITEMSTRUCT* item) {
    int faceState = FaceState(item);
    if (faceState < 0) return;
    switch (item->CtlID) {
    case IDC_TB_EXIT:
        CopyBitmapFace(item->hDC, "exit", faceState);
        break;
    case IDC_TB_LABEL:
        CopyBitmapFace(item->hDC, "label", faceState);
        break;
    case IDC_TB_TRASH:
        CopyBitmapFace(item->hDC, "trash", faceState);
        break;
    default:
        UITOOLBUTTONDRAW(item->hDC, 0, 0, 24, 22, 0, 0, 0, item->CtlID, BttnCurState[faceState]);
        break;
    }
}
