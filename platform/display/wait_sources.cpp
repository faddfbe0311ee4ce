/*
 * Keeps the list of registered sources and runs one poll over the caller's descriptors and theirs,
 * then hands the results to the sources still registered.
 */
#include "wait_sources.h"

#include <algorithm>
#include <cerrno>

namespace display {

namespace {
std::vector<WaitSource*> sources;
}

void add_wait_source(WaitSource* source) { sources.push_back(source); }

void remove_wait_source(WaitSource* source) { std::erase(sources, source); }

const std::vector<WaitSource*>& wait_sources() { return sources; }

bool wait_with_sources(std::vector<pollfd>& fds, int milliseconds) {
    // Start indexes are kept, not pointers, because prepare may grow `fds`: after two display
    // descriptors the first source starts at 2.
    std::vector<std::pair<WaitSource*, size_t>> firsts;
    for (WaitSource* source : sources) {
        firsts.emplace_back(source, fds.size());
        source->prepare(fds, milliseconds);
    }
    int ready;
    do {
        ready = poll(fds.data(), nfds_t(fds.size()), milliseconds);
    } while (ready < 0 && errno == EINTR);
    // A source removed by another's dispatch is not called again.
    for (auto [source, first] : firsts)
        if (std::find(sources.begin(), sources.end(), source) != sources.end()) source->dispatch(fds, first);
    return ready >= 0;
}

}  // namespace display
