#pragma once
// The desktop's page opener: starts xdg-open with the address as its one argument (no shell),
// and reaps the processes that have ended without waiting for the browser.
#include <vector>

#include "platform/app/PageOpener.h"

namespace pc {

class XdgPageOpener : public PageOpener {
public:
    XdgPageOpener() = default;
    ~XdgPageOpener() override;
    XdgPageOpener(const XdgPageOpener&) = delete;
    XdgPageOpener& operator=(const XdgPageOpener&) = delete;

    bool open(const std::string& url, std::string& error) override;

private:
    std::vector<int> browsers_;  // xdg-open processes not yet reaped
};

} // namespace pc
