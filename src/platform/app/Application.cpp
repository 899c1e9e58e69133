/*
 * Carries out what scripts ask of the application: quitting, running hooks and opening links.
 * openLink hands a link to the gate if one is set, otherwise to openUrl, which applies the address
 * rule before it logs or opens anything.
 */
#include "platform/app/Application.h"

#include "platform/app/PageOpener.h"
#include "platform/core/Log.h"

namespace pc {

void Application::quit() { quit_ = true; }

void Application::runQuittingHooks() {
    if (quittingRan_) return;
    // Set before the loop, so a hook that calls this again does not restart it.
    quittingRan_ = true;
    for (auto& h : quitting_) h();
}

void Application::runStartupHooks() {
    // The list is moved out first, so a hook added during the run waits for the next call.
    auto hooks = std::move(startup_);
    startup_.clear();
    for (auto& h : hooks) h();
}

void Application::setPages(std::unique_ptr<PageOpener> pages, std::function<bool(const std::string&)> isOpenable) {
    pages_ = std::move(pages);
    isOpenable_ = std::move(isOpenable);
}

Application::~Application() = default;

bool Application::openUrl(const std::string& url) {
    if (!isOpenable_ || !isOpenable_(url)) {
        Log::error("refused to open a non-web address: " + url);
        return false;
    }
    if (headless_) {
        Log::info("open URL " + url);
        opened_.push_back(url);
        return true;
    }
    std::string error = "this platform opens no pages";
    if (!pages_ || !pages_->open(url, error)) {
        Log::error(error);
        return false;
    }
    Log::info("open URL " + url);
    opened_.push_back(url);
    return true;
}

bool Application::openLink(const std::string& url, LinkOpened opened) {
    if (linkGate_) return linkGate_(url, std::move(opened));
    const bool now = openUrl(url);
    if (now && opened) opened();
    return now;
}

} // namespace pc
