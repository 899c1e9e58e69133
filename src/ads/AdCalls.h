#pragma once
// The ad service: the one object that owns every ad of the game. From the first network it
// keeps three interstitial slots tried in order, one or two standard banners, the medium
// rectangle ("big banner", shown only on request) and a rewarded ad; from the second network an
// interstitial and a rewarded placement, used when the first has nothing ready. Everything is
// loaded once after the first network reports its initialisation; a shown ad reloads when it is
// closed. It lives on an object of the first scene and survives every scene load; a later copy
// destroys itself when it is created. Scenes reach it through VornAdHandler.
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>

#include "platform/ads/AltAdNetwork.h"
#include "platform/ads/MainAdNetwork.h"
#include "platform/data/Registry.h"
#include "platform/engine/EngineScript.h"

namespace pc {

enum class AdSizes { Banner = 0, SmartBanner = 1 };
std::span<const std::pair<const char*, AdSizes>> enumNames(AdSizes);

class AdCalls : public EngineScript, public AltLoadListener, public AltShowListener, public AltInitializationListener {
public:
    static AdCalls* instance;

    std::string AltGameIdAndroid;
    std::string myRewPlacementId = "Rewarded_Android";
    std::string myIntPlacementId = "Interstitial_Android";
    std::string Main_Interstitial_Android, Main_Interstitial2_Android, Main_Interstitial3_Android;
    std::string Main_Banner_Android1, Main_Banner_Android2;
    std::string Main_Big_Banner_Android;
    std::string Main_Rewarded_Android;
    AdSizes _bannerType = AdSizes::Banner;
    AdPosition _bannerPosition1 = AdPosition::Bottom, _bannerPosition2 = AdPosition::Top;
    bool TestAds = false;
    bool TwoBanners = false;
    std::function<void()> successAction, failAction;

    AdCalls();
    ~AdCalls() override;
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

    void initializeSDK();
    void initComplete(const InitializationStatus& initstatus);
    void showInterstitial();
    void showAltInterstitial();
    void loadAltInterstitial();
    void loadAltRewarded();
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void showAltRewarded();
    void ShowBanner();
    void RemoveBanner();
    void showBigBanner();
    void hideBigBanner();
    void RequestInterstitial1();
    void RequestInterstitial2();
    void RequestInterstitial3();
    void CreateAndLoadRewardedAd();
    void RequestBanner1();
    void RequestBanner2();
    void RequestBigBanner();
    void BigBannerAdLoaded();

    void OnAltAdLoaded(const std::string& placementId) override;
    void OnAltAdFailedToLoad(const std::string& placementId, AltLoadError error, const std::string& message) override;
    void OnAltShowFailure(const std::string& placementId, AltShowError error, const std::string& message) override;
    void OnAltShowStart(const std::string& placementId) override;
    void OnAltShowClick(const std::string& placementId) override;
    void OnAltShowComplete(const std::string& placementId, AltShowCompletionState state) override;
    void OnInitializationComplete() override;
    void OnInitializationFailed(AltInitializationError error, const std::string& message) override;

    MainAdNetwork& mainNetwork() const;
    AltAdNetwork& altNetwork() const;
    // For tests and the report: what the slots hold.
    bool slotLoaded(int slot) const;
    bool bigBannerLoaded() const { return isBigBannerLoaded; }
    bool rewardedLoaded() const { return isRewardedAdLoaded; }

    static void describe(ClassInfo<AdCalls>& c);
    static void resetClassState() { instance = nullptr; }

private:
    // The liveness of this service as the networks' callbacks see it (one may come from the
    // first network's own thread).
    struct Alive {
        std::recursive_mutex mutex;
        AdCalls* self = nullptr;
    };
    // Wraps a network callback: it runs inside the engine's boundary, only while this service lives.
    template <class F> auto whileAlive(const char* operation, F f);
    void requestInterstitial(int slot);
    std::shared_ptr<InterstitialAd>& slot(int n);
    std::shared_ptr<BannerView> requestBanner(std::shared_ptr<BannerView>& view, const std::string& unit, AdPosition position);
    void destroyBanner(std::shared_ptr<BannerView>& view);

    std::shared_ptr<InterstitialAd> interstitial1, interstitial2, interstitial3;
    std::shared_ptr<BannerView> bannerView1, bannerView2;
    std::shared_ptr<BannerView> BigBannerView;
    std::shared_ptr<RewardedAd> rewardedAd;
    bool isRewardedAdLoaded = false;
    bool isBigBannerLoaded = false;
    bool enabledOnce_ = false;
    std::shared_ptr<Alive> alive_;
};

} // namespace pc
