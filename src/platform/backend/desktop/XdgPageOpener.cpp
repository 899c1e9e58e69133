#include "platform/backend/desktop/XdgPageOpener.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace pc {
namespace {

// Collects the xdg-open processes that have ended; the others are left running.
void reap(std::vector<int>& pids) {
    std::erase_if(pids, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace

XdgPageOpener::~XdgPageOpener() { reap(browsers_); }

bool XdgPageOpener::open(const std::string& url, std::string& error) {
    reap(browsers_);
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        error = "could not start xdg-open for " + url;
        return false;
    }
    // Reaped later, without waiting for the browser.
    browsers_.push_back(pid);
    return true;
}

} // namespace pc
