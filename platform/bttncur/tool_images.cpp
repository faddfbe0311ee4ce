// Cut, Copy, Paste, New, Open, Save, Print and Help, in the order of the TOOLIMAGE_ ids.
#include "tool_images.h"

namespace bttncur {

// Pictures are stored as letters, and drawing a button face turns them into pixels.
// UITOOLBUTTONDRAW picks a string from ToolImages by its image number, and image_picture reads the
// letter at y * IMAGE_WIDTH + x, so row 2, column 4 is index 36. ResourcePixelColor gives the
// letter's colour, and a negative result leaves the face visible there. The rows of a picture are
// adjacent literals joined into one string with nothing between them, so a letter too few in one
// row shifts all the rows after it.
static const char Cut[] =
    "..DK.......KD..."
    "...K.......K...."
    "...DK.....KD...."
    "....K.....K....."
    "....DK...KD....."
    ".....K...K......"
    ".....DK.KD......"
    ".......K........"
    "......b.b......."
    ".....b...b......"
    "..bbb.....bbb..."
    ".b...b...b...b.."
    ".b...b...b...b.."
    ".b...b...b...b.."
    "..bbb.....bbb...";

static const char Copy[] =
    "KKKKKKK........."
    "KWWWWWKK........"
    "KWWWWWKWK......."
    "KWKKKWKKKK......"
    "KWWWWWKKKKKKK..."
    "KWKKKKKWWWWWKK.."
    "KWWWWWKWWWWWKWK."
    "KWKKKKKWKKKWKKKK"
    "KWWWWWKWWWWWWWWK"
    "KWKKKKKWKKKKKKWK"
    "KKKKKKKWWWWWWWWK"
    "......KWKKKKKKWK"
    "......KWWWWWWWWK"
    "......KWWWWWWWWK"
    "......KKKKKKKKKK";

static const char Paste[] =
    "....KKKK........"
    ".KKKKWWKKKK....."
    "KYYKDDDDKYYK...."
    "KYYKKKKKKYYK...."
    "KYYYYYYYYYYK...."
    "KYYYYYKKKKKKK..."
    "KYYYYYKWWWWWKK.."
    "KYYYYYKWWWWWKWK."
    "KYYYYYKWKKKWKKKK"
    "KYYYYYKWWWWWWWWK"
    "KYYYYYKWKKKKKKWK"
    "KYYYYYKWWWWWWWWK"
    "KYYYYYKWKKKKKKWK"
    "KKKKKKKWWWWWWWWK"
    "......KKKKKKKKKK";

static const char New[] =
    "..KKKKKKKK......"
    "..KWWWWWWKK....."
    "..KWWWWWWKWK...."
    "..KWWWWWWKWWK..."
    "..KWWWWWWKKKKK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KWWWWWWWWWWK.."
    "..KKKKKKKKKKKK..";

// W and y alternate along each row and change places on the next, a checkerboard that blends the
// two colours to the eye. An edit has to keep the phase of the neighbouring rows.
static const char Open[] =
    "..........KKK..."
    ".........K...K.K"
    "..............KK"
    ".KKKK........KKK"
    "KyyyyK.........."
    "KyWyWyKKKKKKK..."
    "KWyWyWyWyWyWK..."
    "KyWyWyWyWyWyK..."
    "KWyWKKKKKKKKKKKK"
    "KyWKYYYYYYYYYYYK"
    "KWKYYYYYYYYYYYK."
    "KyKYYYYYYYYYYYK."
    "KKYYYYYYYYYYYK.."
    "KKYYYYYYYYYYYK.."
    "KKKKKKKKKKKKK...";

static const char Save[] =
    "KKKKKKKKKKKKKKK."
    "KBBKLLLLLLLKBBK."
    "KBBKLLLLDDLKBBK."
    "KBBKLLLLDDLKBBK."
    "KBBKLLLLDDLKBBK."
    "KBBKKKKKKKKKBBK."
    "KBBBBBBBBBBBBBK."
    "KBBBBBBBBBBBBBK."
    "KBWWWWWWWWWWWBK."
    "KBWWWWWWWWWWWBK."
    "KBWKKKKKKKKKWBK."
    "KBWWWWWWWWWWWBK."
    "KBWKKKKKKKKKWBK."
    "KBWWWWWWWWWWWBK."
    "KKKKKKKKKKKKKKK.";

static const char Print[] =
    "....KKKKKKKK...."
    "....KWWWWWWK...."
    "....KWKKKKWK...."
    "....KWWWWWWK...."
    "....KWKKKKWK...."
    "..KKKKKKKKKKKK.."
    ".KWWWWWWWWWWWWK."
    "KWLLLLLLLLLLggDK"
    "KWLLLLLLLLLLLLDK"
    "KDDDDDDDDDDDDDDK"
    "KDKKKKKKKKKKKKDK"
    "KDDDDDDDDDDDDDDK"
    ".KKKKWWWWWWKKKK."
    "....KWWWWWWK...."
    "....KKKKKKKK....";

static const char Help[] =
    ".....BBBBBB....."
    "....BBBBBBBB...."
    "...BBB....BBB..."
    "...BBB....BBB..."
    "..........BBB..."
    ".........BBB...."
    "........BBB....."
    ".......BBB......"
    "......BBB......."
    "......BBB......."
    "......BBB......."
    "................"
    "......BBB......."
    "......BBB......."
    "......BBB.......";

// The position here is the image number callers pass, so a new picture goes at the end and
// IMAGE_COUNT grows with it. A count larger than this list would leave null pointers at its end.
const char* const ToolImages[IMAGE_COUNT] = {Cut, Copy, Paste, New, Open, Save, Print, Help};

// 16 * 15 letters and the closing zero make 241. Only the total is checked: a row of 17 letters
// beside one of 15 still compiles.
static_assert(sizeof(Cut) == IMAGE_WIDTH * IMAGE_HEIGHT + 1 && sizeof(Copy) == sizeof(Cut) &&
              sizeof(Paste) == sizeof(Cut) && sizeof(New) == sizeof(Cut) &&
              sizeof(Open) == sizeof(Cut) && sizeof(Save) == sizeof(Cut) &&
              sizeof(Print) == sizeof(Cut) && sizeof(Help) == sizeof(Cut));

}  // namespace bttncur
