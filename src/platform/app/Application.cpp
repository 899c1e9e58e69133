#include "platform/app/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/Log.h"
#include "platform/net/WebAddress.h"

extern char** environ;

namespace pc {

void Application::quit() { quit_ = true; }

void Application::runQuittingHooks() {
    if (quittingRan_) return;
    quittingRan_ = true;
    for (auto& h : quitting_) h();
}

void Application::runStartupHooks() {
    auto hooks = std::move(startup_);
    startup_.clear();
    for (auto& h : hooks) h();
}

namespace {

// Collects the xdg-open processes that have ended; the others are left running.
void reap(std::vector<int>& pids) {
    std::erase_if(pids, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace

Application::~Application() { reap(browsers_); }

bool Application::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::error("refused to open a non-web address: " + url);
        return false;
    }
    reap(browsers_);
    if (headless_) {
        Log::info("open URL " + url);
        opened_.push_back(url);
        return true;
    }
    // No shell: the address is one argument of xdg-open.
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::error("could not start xdg-open for " + url);
        return false;
    }
    Log::info("open URL " + url);
    opened_.push_back(url);
    // Reaped later, without waiting for the browser.
    browsers_.push_back(pid);
    return true;
}

} // namespace pc
