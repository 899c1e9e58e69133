#include "platform/app/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/Log.h"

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

bool Application::openUrl(const std::string& url) {
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web || url.find_first_of(" \t\r\n\"'`") != std::string::npos) {
        Log::error("refused to open a non-web address: " + url);
        return false;
    }
    if (headless_) {
        Log::info("open URL " + url);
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
    // Reap it without waiting for the browser.
    waitpid(pid, nullptr, WNOHANG);
    return true;
}

} // namespace pc
