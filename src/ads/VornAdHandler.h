#pragma once
// The single door through which scenes ask for ads: class-wide operations named after the
// moment that asks, each forwarding to the live ad service (AdCalls::instance). It also starts
// the ad networks once per process, handing the consent flag to the second network first.
// With no service alive (a scene outside the game's flow) a request does nothing, and the log
// says so once for each kind of request.
#include <set>
#include <string>

namespace pc {

class Application;

class VornAdHandler {
public:
    // Once per process: consent metadata to the second network, then both networks start.
    static void initializeSDK(bool consent);
    // Run by the engine's start-up hook: registers Quit for when the application quits.
    static void RunOnStart(Application& app);
    static void Quit() {}
    static void showBanner();
    static void hideBanner();
    static void showMREC();
    static void hideMREC();
    static void showPlayButtonInterstitial();
    static void showExitInterstitial();
    static void showSuccessInterstitial();
    static void showFailureInterstitial();
    static void showPauseInterstitial();
    static void loadRewaredVideo() {}
    static void showRewardedVideo() {}

    // Kinds of request already logged as done with no service; cleared with the class state.
    static std::set<std::string> unservedCalls;
    static void resetClassState() { unservedCalls.clear(); }
};

} // namespace pc
