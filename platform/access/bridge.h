// A screen reader's view of the program: its windows as ATK objects, sent on to the AT-SPI
// registry by ATK's bridge. The bridge starts once the first frame is on the screen, when the
// session has an accessibility bus and NO_AT_BRIDGE does not say otherwise; without a bus
// nothing is loaded.
#pragma once

namespace accessibility {

// Called on the program's thread, once the first frame is shown. Returns at once: the
// session bus is asked for the accessibility bus without waiting, and the bridge starts when
// it answers (in the display's wait), or never when it does not.
void start_bridge();

}  // namespace accessibility
