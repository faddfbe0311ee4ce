// The font cache read on a thread of its own while the display opens, whose answers from the X
// server the start would otherwise only wait for. What the cache holds is looked up only once
// the reading is done: each lookup of a remembered choice or realization waits for it first.
#pragma once

#include <functional>

namespace gdi {

// Runs `read` on a thread of its own. One reading at a time.
void read_cache_meanwhile(std::function<void()> read);
// Returns once the reading is done, at once when none is under way. (Not on the reading's own
// thread.)
void cache_read();

}  // namespace gdi
