/*
 * Loads, shows and reloads the ads of two networks from one object that stays alive across scene
 * loads. initializeSDK starts both networks, and each one's completion preloads its own ads;
 * showing tries the main network first and falls back on the second. Callbacks of the main network
 * come in through functions that check the shared Alive record, while the second network reports
 * through the three listener interfaces. The actions given to ShowRewardedAd are kept in members,
 * because the result arrives long after the call.
 */
#include "ads/AdCalls.h"

#include <array>
#include <exception>

#include "platform/ads/AdNetworks.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"

namespace pc {

// Set by the first object created and cleared only by that same object, so a duplicate that goes
// away leaves it alone.
AdCalls* AdCalls::instance = nullptr;

std::span<const std::pair<const char*, AdSizes>> enumNames(AdSizes) {
    // The array is static because the returned span only points into it. The parameter is unnamed:
    // its type alone selects the overload.
    static const std::array<std::pair<const char*, AdSizes>, 2> names{{{"Banner", AdSizes::Banner}, {"SmartBanner", AdSizes::SmartBanner}}};
    return names;
}

// Callbacks share this record rather than the object. It lives as long as any of them holds it, so
// looking at self is valid even after the object is gone.
AdCalls::AdCalls() : alive_(std::make_shared<Alive>()) { alive_->self = this; }

AdCalls::~AdCalls() {
    // Waits for a callback that is running on another thread to end before self is cleared.
    std::lock_guard lock(alive_->mutex);
    alive_->self = nullptr;
    if (instance == this) instance = nullptr;
}

// Wraps f for use as a network callback. The wrapper holds a share of the Alive record and drops
// the call when self is null, so a lambda that captured this runs only while the object exists.
// The lock is held while f runs, which keeps another thread from clearing self halfway, and the
// call goes through the engine's invoke under the given operation name.
template <class F>
auto AdCalls::whileAlive(const char* operation, F f) {
    return [alive = alive_, operation, f = std::move(f)](auto&&... args) {
        std::lock_guard lock(alive->mutex);
        if (AdCalls* self = alive->self) self->engine().invoke(*self, operation, [&] { f(args...); });
    };
}

MainAdNetwork& AdCalls::mainNetwork() const { return engine().ads().main(); }
AltAdNetwork& AdCalls::altNetwork() const { return engine().ads().alt(); }

void AdCalls::onCreate() {
    keepAcrossLoads(object());
    // Loading a scene that holds its own copy creates a second object. It destroys itself here,
    // before it becomes the instance, so ads already loaded by the first one are kept.
    if (instance && instance != this) {
        destroy(object());
        return;
    }
    instance = this;
}

void AdCalls::onEnable() {
    // Skips a duplicate, whose destruction was requested in onCreate, and any later enabling of
    // the real instance.
    if (instance != this || enabledOnce_) return;
    enabledOnce_ = true;
    if (!TestAds) return;
    // Requests read these fields at the moment they are made, so the test units must be in place
    // before initializeSDK leads to the first request.
    Main_Interstitial_Android = Main_Interstitial2_Android = Main_Interstitial3_Android = MainAdNetwork::kTestInterstitialUnit;
    Main_Banner_Android1 = Main_Banner_Android2 = Main_Big_Banner_Android = MainAdNetwork::kTestBannerUnit;
    Main_Rewarded_Android = MainAdNetwork::kTestRewardedUnit;
}

void AdCalls::onDestroy() {
    {
        // Clearing self comes first, so no callback of the main network enters the object during
        // the rest of the teardown. The inner block releases the lock before the other network is
        // called.
        std::lock_guard lock(alive_->mutex);
        alive_->self = nullptr;
    }
    // The second network was given this itself and not the Alive record, so it has to be told to
    // forget it. The object is three listeners at once, and each cast picks the one meant.
    altNetwork().forgetListener(static_cast<AltLoadListener*>(this));
    altNetwork().forgetListener(static_cast<AltShowListener*>(this));
    altNetwork().forgetListener(static_cast<AltInitializationListener*>(this));
    if (instance == this) instance = nullptr;
}

void AdCalls::initializeSDK() {
    // The first network reports from its own thread: only the hand-over to its executor runs there.
    mainNetwork().initialize([alive = alive_](const InitializationStatus& status) {
        std::lock_guard lock(alive->mutex);
        if (AdCalls* self = alive->self) self->initComplete(status);
    });
    // Passing this makes OnInitializationComplete or OnInitializationFailed the place where the
    // second network's start ends.
    altNetwork().initialize(AltGameIdAndroid, TestAds, this);
}

void AdCalls::initComplete(const InitializationStatus&) {
    // The status is not looked at: the requests start whatever it says. They are wrapped again
    // because the object may be gone by the time the main thread gets to them.
    mainNetwork().runOnMainThread(whileAlive("initComplete", [this] {
        CreateAndLoadRewardedAd();
        RequestInterstitial1();
        RequestInterstitial2();
        RequestInterstitial3();
        RequestBanner1();
        RequestBigBanner();
        if (TwoBanners) RequestBanner2();
    }));
}

// Returns a reference, so callers can fill or empty the slot in place. Any number other than 1 or
// 2 means the third slot.
std::shared_ptr<InterstitialAd>& AdCalls::slot(int n) { return n == 1 ? interstitial1 : n == 2 ? interstitial2 : interstitial3; }

// The cast only lets the const method reuse slot; the pointer is compared and not changed.
bool AdCalls::slotLoaded(int n) const { return const_cast<AdCalls*>(this)->slot(n) != nullptr; }

void AdCalls::RequestInterstitial1() { requestInterstitial(1); }
void AdCalls::RequestInterstitial2() { requestInterstitial(2); }
void AdCalls::RequestInterstitial3() { requestInterstitial(3); }

// Empties slot n and asks for a new ad. An ad still waiting there is destroyed first, so a call
// made while one is ready throws that one away. For n = 2 it uses Main_Interstitial2_Android and
// logs "ad2".
void AdCalls::requestInterstitial(int n) {
    const std::string digit = std::to_string(n);
    if (auto& held = slot(n)) {
        held->destroy();
        held.reset();
    }
    Log::info("Loading the interstitial ad" + digit + ".");
    const std::string unit = n == 1 ? Main_Interstitial_Android : n == 2 ? Main_Interstitial2_Android : Main_Interstitial3_Android;
    mainNetwork().loadInterstitial(unit, AdRequest::Builder().build(),
                                   whileAlive("RequestInterstitial", [this, n, digit, unit](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
                                       // On failure the slot stays empty and nothing is retried
                                       // here; the next request comes when showInterstitial finds
                                       // no slot it can show.
                                       if (!ad || error) {
                                           Log::error("interstitial ad" + digit + " failed to load an ad with error : " + (error ? error->text() : "no ad"));
                                           return;
                                       }
                                       Log::info("Interstitial ad" + digit + " loaded with response : " + unit);
                                       // Captures the number and not the ad: an ad holding a
                                       // callback that holds the ad would never be freed.
                                       ad->onAdFullScreenContentClosed = whileAlive("RequestInterstitial", [this, n, digit] {
                                           Log::info("Interstitial ad" + digit + " full screen content closed.");
                                           requestInterstitial(n);
                                       });
                                       // Stored last, so an ad found in a slot already has the
                                       // handler that reloads it.
                                       slot(n) = std::move(ad);
                                   }));
}

void AdCalls::CreateAndLoadRewardedAd() {
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
    }
    Log::info("Loading the rewarded ad.");
    mainNetwork().loadRewarded(Main_Rewarded_Android, AdRequest::Builder().build(),
                               whileAlive("CreateAndLoadRewardedAd", [this](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error) {
                                   if (!ad || error) {
                                       Log::error("Rewarded ad failed to load an ad with error : " + (error ? error->text() : std::string("no ad")));
                                       // With the flag off, ShowRewardedAd turns to the second
                                       // network.
                                       isRewardedAdLoaded = false;
                                       return;
                                   }
                                   Log::info("Rewarded ad loaded with response : " + Main_Rewarded_Android);
                                   isRewardedAdLoaded = true;
                                   // A rewarded ad is used up by one showing, so closing it starts
                                   // loading the next.
                                   ad->onAdFullScreenContentClosed = whileAlive("CreateAndLoadRewardedAd", [this] {
                                       CreateAndLoadRewardedAd();
                                       Log::info("Rewarded ad full screen content closed.");
                                   });
                                   rewardedAd = std::move(ad);
                               }));
}

// A view already standing there is destroyed first, so no banner stays on screen unreferenced.
std::shared_ptr<BannerView> AdCalls::requestBanner(std::shared_ptr<BannerView>& view, const std::string& unit, AdPosition position) {
    // view refers to the member itself, so the old banner is destroyed and the new one put in its
    // place in one call.
    destroyBanner(view);
    view = mainNetwork().createBannerView(unit, _bannerType == AdSizes::SmartBanner ? AdSize::SmartBanner : AdSize::Banner, position);
    view->loadAd(AdRequest::Builder().build());
    return view;
}

void AdCalls::destroyBanner(std::shared_ptr<BannerView>& view) {
    if (!view) return;
    view->destroy();
    view.reset();
}

void AdCalls::RequestBanner1() {
    Log::info("Banner Ad 1 Req");
    requestBanner(bannerView1, Main_Banner_Android1, _bannerPosition1);
}

void AdCalls::RequestBanner2() {
    Log::info("Banner Ad 2 Req");
    requestBanner(bannerView2, Main_Banner_Android2, _bannerPosition2);
}

void AdCalls::RequestBigBanner() {
    Log::info("Big Banner Ad Req");
    destroyBanner(BigBannerView);
    BigBannerView = mainNetwork().createBannerView(Main_Big_Banner_Android, AdSize::MediumRectangle, AdPosition::BottomLeft);
    // Set before loadAd, so that a load finishing quickly still finds its handler.
    BigBannerView->onBannerAdLoaded = whileAlive("BigBannerAdLoaded", [this] { BigBannerAdLoaded(); });
    BigBannerView->loadAd(AdRequest::Builder().build());
}

void AdCalls::BigBannerAdLoaded() {
    Log::info("Big Banner Ad Loaded");
    // The big banner is loaded ahead of need and hidden as soon as it arrives; showBigBanner
    // brings it up when wanted.
    if (BigBannerView) BigBannerView->hide();
    isBigBannerLoaded = true;
}

void AdCalls::showBigBanner() {
    // Does nothing until the first load has been reported, so the ledger counts just the calls
    // that reached a loaded view.
    if (!isBigBannerLoaded || !BigBannerView) return;
    BigBannerView->show();
    ++engine().ads().ledger().bigBannersShown;
}

void AdCalls::hideBigBanner() {
    if (!isBigBannerLoaded || !BigBannerView) return;
    BigBannerView->hide();
    ++engine().ads().ledger().bigBannersHidden;
}

void AdCalls::ShowBanner() {
    // Asks for new banners rather than showing old ones again, which also works after RemoveBanner
    // has emptied the references.
    RequestBanner1();
    if (TwoBanners) RequestBanner2();
}

// The references are emptied too, so a second call destroys nothing twice.
void AdCalls::RemoveBanner() {
    try {
        destroyBanner(bannerView1);
        destroyBanner(bannerView2);
    } catch (const std::exception& e) {
        Log::info(e.what());
    }
}

void AdCalls::showInterstitial() {
    try {
        // The first slot that can be shown wins, and only that one is used up. With slot 1 empty
        // and slots 2 and 3 ready, ad 2 is shown, ad 3 stays for later, and the closing handler of
        // ad 2 refills its slot.
        for (int n = 1; n <= 3; ++n)
            if (auto& ad = slot(n); ad && ad->canShowAd()) {
                ad->show();
                return;
            }
        if (altNetwork().isInitialized()) {
            altNetwork().show(myIntPlacementId, this);
        } else {
            Log::info("No Interstital was Loaded");
            loadAltInterstitial();
        }
        // Reached only when none of the three slots could be shown, so the requests discard no ad
        // that was ready.
        RequestInterstitial1();
        RequestInterstitial2();
        RequestInterstitial3();
        Log::info("Main network had no interstitial loaded");
    } catch (const std::exception& e) {
        Log::info(e.what());
    }
}

// Goes straight to the second network without looking at the main slots, and does nothing before
// that network is initialized.
void AdCalls::showAltInterstitial() {
    try {
        if (!altNetwork().isInitialized()) return;
        Log::info("Showing the second network's interstitial for game " + AltGameIdAndroid);
        altNetwork().show(myIntPlacementId, this);
    } catch (const std::exception& e) {
        Log::info(e.what());
    }
}

// The outcome comes back through OnAltAdLoaded or OnAltAdFailedToLoad, which only log it.
void AdCalls::loadAltInterstitial() { altNetwork().load(myIntPlacementId, this); }
void AdCalls::loadAltRewarded() { altNetwork().load(myRewPlacementId, this); }

void AdCalls::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    try {
        // Stored before anything is shown, because both the reward callback and OnAltShowComplete
        // read them later. A new call replaces the pair of the one before.
        successAction = std::move(Success);
        failAction = std::move(Fail);
        Log::info("Adcall Show Rewarded Video Called");
        if (!isRewardedAdLoaded) {
            Log::info("Main network rewarded ad not loaded: trying the second network");
            if (altNetwork().isInitialized()) {
                altNetwork().show(myRewPlacementId, this);
                Log::info("Second network rewarded ad shown");
            } else {
                // With no ad on either network the caller hears of it at once, and a new main ad
                // is requested for the next try.
                if (failAction) failAction();
                CreateAndLoadRewardedAd();
                Log::info("Second network rewarded ad could not be shown");
            }
        } else if (rewardedAd && rewardedAd->canShowAd()) {
            // The reward comes through this callback and not from show returning, so the log line
            // below may be written before the reward one.
            rewardedAd->show(whileAlive("ShowRewardedAd", [this](const Reward&) {
                if (successAction) successAction();
                Log::info("Rewarded Ad Reward Given");
            }));
            Log::info("Main network rewarded ad can be shown");
        }
    } catch (const std::exception& e) {
        // An exception from a network or from an action is logged and goes no further, so the
        // caller's game flow carries on.
        Log::info(e.what());
        Log::info("Inside Show Rewarded Exception");
    }
}

// Repeats the last request with its stored actions, again trying the main network first. The
// parameters are taken by value, so the actions are copied before they are moved back into the
// same members.
void AdCalls::showAltRewarded() { ShowRewardedAd(successAction, failAction); }

// Fills both placements as soon as the second network is ready, so the fallbacks have something to
// show.
void AdCalls::OnInitializationComplete() {
    loadAltInterstitial();
    loadAltRewarded();
    Log::info("OnInitializationComplete");
}

void AdCalls::OnInitializationFailed(AltInitializationError, const std::string& message) { Log::info("OnInitializationFailed: " + message); }
void AdCalls::OnAltAdLoaded(const std::string& placementId) { Log::info("OnAltAdLoaded: " + placementId); }
void AdCalls::OnAltAdFailedToLoad(const std::string& placementId, AltLoadError, const std::string& message) {
    Log::info("OnAltAdFailedToLoad: " + placementId + ": " + message);
}
void AdCalls::OnAltShowFailure(const std::string& placementId, AltShowError, const std::string& message) {
    Log::info("OnAltShowFailure: " + placementId + ": " + message);
}
void AdCalls::OnAltShowStart(const std::string& placementId) { Log::info("OnAltShowStart: " + placementId); }
void AdCalls::OnAltShowClick(const std::string& placementId) { Log::info("OnAltShowClick: " + placementId); }

// A rewarded placement rewards only a video watched to its end; an action never set is not run.
void AdCalls::OnAltShowComplete(const std::string& placementId, AltShowCompletionState state) {
    if (placementId == myIntPlacementId) {
        loadAltInterstitial();
        Log::info("Second network interstitial completed");
    } else if (placementId == myRewPlacementId) {
        // Completed picks the success action and any other end state the fail action.
        auto& action = state == AltShowCompletionState::Completed ? successAction : failAction;
        if (action) action();
        // Reloaded whichever way the video ended, since the showing has used the ad up.
        loadAltRewarded();
        Log::info("Second network rewarded ad completed");
    }
    Log::info("OnAltShowComplete: " + placementId);
}

void AdCalls::describe(ClassInfo<AdCalls>& c) {
    c.field("AltGameIdAndroid", &AdCalls::AltGameIdAndroid)
        .field("myRewPlacementId", &AdCalls::myRewPlacementId)
        .field("myIntPlacementId", &AdCalls::myIntPlacementId)
        .field("Main_Interstitial_Android", &AdCalls::Main_Interstitial_Android)
        .field("Main_Interstitial2_Android", &AdCalls::Main_Interstitial2_Android)
        .field("Main_Interstitial3_Android", &AdCalls::Main_Interstitial3_Android)
        .field("Main_Banner_Android1", &AdCalls::Main_Banner_Android1)
        .field("Main_Banner_Android2", &AdCalls::Main_Banner_Android2)
        .field("Main_Big_Banner_Android", &AdCalls::Main_Big_Banner_Android)
        .field("Main_Rewarded_Android", &AdCalls::Main_Rewarded_Android)
        .field("_bannerType", &AdCalls::_bannerType)
        .field("_bannerPosition1", &AdCalls::_bannerPosition1)
        .field("_bannerPosition2", &AdCalls::_bannerPosition2)
        .field("TestAds", &AdCalls::TestAds)
        .field("TwoBanners", &AdCalls::TwoBanners)
        .op("initializeSDK", &AdCalls::initializeSDK)
        .op("showInterstitial", &AdCalls::showInterstitial)
        .op("showAltInterstitial", &AdCalls::showAltInterstitial)
        .op("loadAltInterstitial", &AdCalls::loadAltInterstitial)
        .op("loadAltRewarded", &AdCalls::loadAltRewarded)
        .op("showAltRewarded", &AdCalls::showAltRewarded)
        .op("ShowBanner", &AdCalls::ShowBanner)
        .op("RemoveBanner", &AdCalls::RemoveBanner)
        .op("showBigBanner", &AdCalls::showBigBanner)
        .op("hideBigBanner", &AdCalls::hideBigBanner)
        .op("RequestInterstitial1", &AdCalls::RequestInterstitial1)
        .op("RequestInterstitial2", &AdCalls::RequestInterstitial2)
        .op("RequestInterstitial3", &AdCalls::RequestInterstitial3)
        .op("CreateAndLoadRewardedAd", &AdCalls::CreateAndLoadRewardedAd)
        .op("RequestBanner1", &AdCalls::RequestBanner1)
        .op("RequestBanner2", &AdCalls::RequestBanner2)
        .op("RequestBigBanner", &AdCalls::RequestBigBanner)
        .op("BigBannerAdLoaded", &AdCalls::BigBannerAdLoaded);
    // Registers the reset of the class's static state, which is not tied to any one object.
    ClassState::add(&AdCalls::resetClassState);
}

} // namespace pc
