// What else the program's thread waits for beside the screen: a source's descriptors join the
// display's wait, and what they bring runs on the program's thread when the wait ends, so that
// work such as a screen reader's calls needs no thread of its own.
#pragma once

#include <poll.h>

#include <cstddef>
#include <vector>

namespace display {

class WaitSource {
public:
    virtual ~WaitSource() = default;
    // Before the wait: appends the descriptors to watch and lowers `timeout` (milliseconds,
    // -1 for none) to the source's next deadline; 0 when it has work ready now.
    virtual void prepare(std::vector<pollfd>& fds, int& timeout) = 0;
    // After the wait: the source's own descriptors, from `first` on, with what came.
    virtual void dispatch(std::vector<pollfd>& fds, size_t first) = 0;
};

// The sources waited for, in the order they were added. A source is removed before it goes.
void add_wait_source(WaitSource* source);
void remove_wait_source(WaitSource* source);
const std::vector<WaitSource*>& wait_sources();

// One wait as a display does it: its own descriptors (the first ones of `fds`) and every
// source's, for at most `milliseconds` (-1: no limit); then each source dispatches. The
// descriptors' revents say what came; false when the poll itself failed.
bool wait_with_sources(std::vector<pollfd>& fds, int milliseconds);

}  // namespace display
