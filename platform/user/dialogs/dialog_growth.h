// A dialog laid out for its English texts grows wider where the user's language needs more room
// for one of them: every place and width across the dialog by the same measure, so that its
// columns stay lined up and its dialog units (MapDialogRect) grow with it, never beyond the
// screen. English texts fit their places already and leave the dialog as it is.
#pragma once

#include "dialog.h"

namespace user {

// The measure, in thousandths, that fits the widest text; 1000 when every text fits.
int widening_for_texts(const DialogLayout& layout);

// Widens the layout by `perMille` about its centre.
void widen_layout(DialogLayout& layout, int perMille);

}  // namespace user
