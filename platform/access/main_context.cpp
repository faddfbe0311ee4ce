/*
 * Runs GLib's default context from the display's own poll loop instead of a GLib main loop. For
 * each wait, prepare adds the context's descriptors and timeout, and dispatch hands the poll
 * results back and runs what became ready. The two share polled_ and priority_, so a dispatch must
 * follow the prepare of the same wait.
 */
#include "main_context.h"

namespace accessibility {

MainContext::MainContext(const Libraries& glib) : glib_(glib), context_(glib.main_context_default()) {
    // This thread owns the context from now on: only it iterates it.
    glib_.main_context_acquire(context_);
    display::add_wait_source(this);
}

MainContext::~MainContext() { display::remove_wait_source(this); }

void MainContext::prepare(std::vector<pollfd>& fds, int& timeout) {
    bool ready = glib_.main_context_prepare(context_, &priority_);
    gint wanted = 0;
    polled_.resize(8);
    // The query returns the number of descriptors it needs even when the array is too small: 11
    // against 8 slots resizes to 11 and asks again.
    for (;;) {
        int n = glib_.main_context_query(context_, priority_, &wanted, polled_.data(), gint(polled_.size()));
        bool fitted = size_t(n) <= polled_.size();
        polled_.resize(size_t(n));
        if (fitted) break;
    }
    for (const GPollFD& p : polled_) fds.push_back({p.fd, short(p.events), 0});
    if (ready) wanted = 0;
    // A negative timeout waits without limit, so the shorter limit wins: 500 from GLib replaces -1
    // but leaves 200 alone.
    if (wanted >= 0 && (timeout < 0 || wanted < timeout)) timeout = wanted;
}

void MainContext::dispatch(std::vector<pollfd>& fds, size_t first) {
    for (size_t i = 0; i < polled_.size() && first + i < fds.size(); ++i)
        polled_[i].revents = gushort(fds[first + i].revents);
    if (glib_.main_context_check(context_, priority_, polled_.data(), gint(polled_.size())))
        glib_.main_context_dispatch(context_);
}

}  // namespace accessibility
