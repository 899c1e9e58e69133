/*
 * Each show or hide call goes through withService, which runs a lambda on AdCalls::instance or,
 * when that is null, logs the call's name once and returns. The five interstitial calls all end in
 * AdCalls::showInterstitial, so they differ only in the name logged. initializeSDK checks the
 * instance itself and latches firstTimeCheck only when it finds one.
 */
#include "ads/VornAdHandler.h"

#include "ads/AdCalls.h"
#include "ads/GameConstants.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace pc {

bool GameConstants::firstTimeCheck = false;
std::set<std::string> VornAdHandler::unservedCalls;

namespace {
template <class F> void withService(const char* call, F f) {
    if (AdCalls* s = AdCalls::instance) return f(*s);
    // insert reports true only for a name not yet in the set: a second showBanner with no service
    // is silent, while a first hideBanner still logs.
    if (VornAdHandler::unservedCalls.insert(call).second)
        Log::info(std::string("ads: no ad service in the scene; ") + call + " did nothing");
}
} // namespace

void VornAdHandler::initializeSDK(bool consent) {
    if (GameConstants::firstTimeCheck) return;
    AdCalls* service = AdCalls::instance;
    if (!service) {
        // Not marked as done: the next start of the menu tries again.
        Log::error("ads: no ad service in the scene; the ad networks were not started");
        return;
    }
    // Latched before either network is touched, so a later call returns at the top and its consent
    // value is ignored, even if it differs from the first.
    GameConstants::firstTimeCheck = true;
    AltMetaData gdpr("gdpr");
    gdpr.Set("consent", consent);
    service->altNetwork().setMetaData(gdpr);
    service->initializeSDK();
}

void VornAdHandler::RunOnStart(Application& app) {
    app.onQuitting(&VornAdHandler::Quit);
}

void VornAdHandler::showBanner() { withService("showBanner", [](AdCalls& s) { s.ShowBanner(); }); }
void VornAdHandler::hideBanner() { withService("hideBanner", [](AdCalls& s) { s.RemoveBanner(); }); }
void VornAdHandler::showMREC() { withService("showMREC", [](AdCalls& s) { s.showBigBanner(); }); }
void VornAdHandler::hideMREC() { withService("hideMREC", [](AdCalls& s) { s.hideBigBanner(); }); }
void VornAdHandler::showPlayButtonInterstitial() { withService("showPlayButtonInterstitial", [](AdCalls& s) { s.showInterstitial(); }); }
void VornAdHandler::showExitInterstitial() { withService("showExitInterstitial", [](AdCalls& s) { s.showInterstitial(); }); }
void VornAdHandler::showSuccessInterstitial() { withService("showSuccessInterstitial", [](AdCalls& s) { s.showInterstitial(); }); }
void VornAdHandler::showFailureInterstitial() { withService("showFailureInterstitial", [](AdCalls& s) { s.showInterstitial(); }); }
void VornAdHandler::showPauseInterstitial() { withService("showPauseInterstitial", [](AdCalls& s) { s.showInterstitial(); }); }

} // namespace pc
