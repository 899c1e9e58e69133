/*
 * Passes ad requests from scenes to the service that AdCalls::instance holds at that moment, and
 * starts the ad networks the first time a service is there. The requests share one null test, and
 * the five interstitial moments end in the same showInterstitial call. The start is guarded by a
 * class-wide flag, not by the service object.
 */
#include "ads/VornAdHandler.h"

#include "ads/AdCalls.h"
#include "ads/GameConstants.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace pc {

bool GameConstants::firstTimeCheck = false;

namespace {
template <class F> void withService(F f) {
    if (AdCalls* s = AdCalls::instance) f(*s);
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
    // From here on later calls return at the first test, so a different consent value passed to
    // them is ignored.
    GameConstants::firstTimeCheck = true;
    AltMetaData gdpr("gdpr");
    gdpr.Set("consent", consent);
    service->altNetwork().setMetaData(gdpr);
    // Must stay after setMetaData: the networks start here, and the consent has to be in place by
    // then.
    service->initializeSDK();
}

void VornAdHandler::RunOnStart(Application& app) {
    app.onQuitting(&VornAdHandler::Quit);
}

void VornAdHandler::showBanner() { withService([](AdCalls& s) { s.ShowBanner(); }); }
void VornAdHandler::hideBanner() { withService([](AdCalls& s) { s.RemoveBanner(); }); }
void VornAdHandler::showMREC() { withService([](AdCalls& s) { s.showBigBanner(); }); }
void VornAdHandler::hideMREC() { withService([](AdCalls& s) { s.hideBigBanner(); }); }
void VornAdHandler::showPlayButtonInterstitial() { withService([](AdCalls& s) { s.showInterstitial(); }); }
void VornAdHandler::showExitInterstitial() { withService([](AdCalls& s) { s.showInterstitial(); }); }
void VornAdHandler::showSuccessInterstitial() { withService([](AdCalls& s) { s.showInterstitial(); }); }
void VornAdHandler::showFailureInterstitial() { withService([](AdCalls& s) { s.showInterstitial(); }); }
void VornAdHandler::showPauseInterstitial() { withService([](AdCalls& s) { s.showInterstitial(); }); }

} // namespace pc
