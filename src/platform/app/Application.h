#pragma once
// The application as scripts see it: its identifier, quitting, opening a web page, internet
// reachability, the language it speaks and class-wide start-up hooks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Language.h"
#include "platform/app/Reachability.h"

namespace pc {

class PageOpener;

class Application {
public:
    Application() = default;
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The app's identifier (its store id), a setting of the program.
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string id) { identifier_ = std::move(id); }
    // The app store's web address that details pages hang from.
    const std::string& storeAddress() const { return storeAddress_; }
    void setStoreAddress(std::string a) { storeAddress_ = std::move(a); }

    // Asks the program to end after this frame; the quitting hooks run once.
    void quit();
    bool quitRequested() const { return quit_; }
    void onQuitting(std::function<void()> hook) { quitting_.push_back(std::move(hook)); }
    void runQuittingHooks();

    // Opens an http or https address in the user's browser (logged only, headless). Any other
    // scheme is refused and logged. Returns whether it was opened.
    bool openUrl(const std::string& url);
    void setHeadless(bool headless) { headless_ = headless; }
    // The device that opens pages, and the rule of which addresses it may be given (the engine
    // gives net/'s web-address rule). Without a rule nothing opens.
    void setPages(std::unique_ptr<PageOpener> pages, std::function<bool(const std::string&)> isOpenable);

    // A link that leaves the game (the store page, a promotion's link): the link gate decides
    // whether it opens now, later or never, and returns whether it opened now. The game flow
    // sets the gate (the parents' gate); with none, the link opens at once through openUrl.
    // `opened` runs once the page has opened, now or later; never if it does not open.
    using LinkOpened = std::function<void()>;
    bool openLink(const std::string& url, LinkOpened opened = {});
    using LinkGate = std::function<bool(const std::string& url, LinkOpened opened)>;
    void setLinkGate(LinkGate gate) { linkGate_ = std::move(gate); }
    // Every address opened, in order (the run report's openedUrls).
    const std::vector<std::string>& openedUrls() const { return opened_; }

    NetworkReach internetReachability() const { return reach_.current(); }
    Reachability& reachability() { return reach_; }

    // The language the game speaks (its voice lines and the parents' labels).
    LanguageChoice& language() { return language_; }
    const LanguageChoice& language() const { return language_; }

    // Class-wide operations to run once when the program starts, before the first scene.
    void addStartupHook(std::function<void()> hook) { startup_.push_back(std::move(hook)); }
    void runStartupHooks();

private:
    std::string identifier_ = "com.puppycare.game";
    std::string storeAddress_ = "https://store.example";
    bool quit_ = false;
    bool quittingRan_ = false;
    bool headless_ = false;
    std::vector<std::function<void()>> quitting_, startup_;
    std::vector<std::string> opened_;
    std::unique_ptr<PageOpener> pages_;
    std::function<bool(const std::string&)> isOpenable_;
    LinkGate linkGate_;
    Reachability reach_;
    LanguageChoice language_;
};

} // namespace pc
