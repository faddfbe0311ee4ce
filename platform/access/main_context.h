// GLib's default main context, run by the display's wait on the program's thread: the
// bridge's D-Bus traffic and timeouts are dispatched there, between the program's messages.
#pragma once

#include "display/wait_sources.h"
#include "libraries.h"

namespace accessibility {

class MainContext final : public display::WaitSource {
public:
    explicit MainContext(const Libraries& glib);
    ~MainContext() override;
    MainContext(const MainContext&) = delete;
    MainContext& operator=(const MainContext&) = delete;

    void prepare(std::vector<pollfd>& fds, int& timeout) override;
    void dispatch(std::vector<pollfd>& fds, size_t first) override;

private:
    const Libraries& glib_;
    GMainContext* context_;
    gint priority_ = 0;
    std::vector<GPollFD> polled_;
};

}  // namespace accessibility
