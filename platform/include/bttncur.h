// BttnCur: the standard faces of tool bar buttons.
#pragma once

#include "windows.h"

// Images
#define TOOLIMAGE_CUT 0
#define TOOLIMAGE_COPY 1
#define TOOLIMAGE_PASTE 2
#define TOOLIMAGE_NEW 3
#define TOOLIMAGE_OPEN 4
#define TOOLIMAGE_SAVE 5
#define TOOLIMAGE_PRINT 6
#define TOOLIMAGE_HELP 7

// States
#define BUTTONGROUP_BLANK 0
#define BUTTONGROUP_DISABLED 1
#define COMMANDBUTTON_UP 2
#define COMMANDBUTTON_DOWN 3
#define COMMANDBUTTON_FOCUS 4

// Draws the face of `image` in `state` into hdc at (x, y), cx by cy pixels. The three words
// after the size are the button bitmap set, the image bitmap and reserved flags; 0 asks for
// the standard ones.
BOOL UITOOLBUTTONDRAW(HDC hdc, int x, int y, int cx, int cy, WORD bitmapSet, WORD images,
                      WORD reserved, WORD image, WORD state);
