#pragma once
// The first ad network, as the ad service uses it: initialisation with a completion callback
// (delivered from a thread of the network's own) and a main-thread executor; interstitial and
// rewarded ads loaded by unit id; banner views by unit id, size and screen anchor. Loads always
// complete later, never inside the call.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace pc {

// A request as the network's request builder makes it (nothing to set in the stand-in).
struct AdRequest {
    class Builder {
    public:
        AdRequest build() const { return {}; }
    };
};

struct LoadAdError {
    int code = 0;
    std::string message;
    std::string text() const { return "code " + std::to_string(code) + ": " + message; }
};

struct InitializationStatus {
    bool ready = true;
};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

enum class AdSize { Banner, SmartBanner, MediumRectangle };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
std::span<const std::pair<const char*, AdPosition>> enumNames(AdPosition);

// A full-screen ad that was loaded: shown at most once, then it must be destroyed.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual bool canShowAd() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
    // Fired on the main thread when the user has closed the ad.
    std::function<void()> onAdFullScreenContentClosed;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual bool canShowAd() const = 0;
    // `earned` runs when the user has watched the ad to its end.
    virtual void show(std::function<void(const Reward&)> earned) = 0;
    virtual void destroy() = 0;
    std::function<void()> onAdFullScreenContentClosed;
};

// A banner view: displayed by the network as soon as its ad has loaded, unless hidden.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    std::function<void()> onBannerAdLoaded;
};

class MainAdNetwork {
public:
    // The network's published test unit ids.
    static constexpr const char* kTestInterstitialUnit = "main-test/interstitial";
    static constexpr const char* kTestBannerUnit = "main-test/banner";
    static constexpr const char* kTestRewardedUnit = "main-test/rewarded";

    using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
    using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;

    virtual ~MainAdNetwork() = default;
    // `done` is called from the network's own thread once it is ready (never, if it cannot be).
    virtual void initialize(std::function<void(const InitializationStatus&)> done) = 0;
    // Safe from any thread: runs `action` on the main thread during the next frame.
    virtual void runOnMainThread(std::function<void()> action) = 0;
    virtual void loadInterstitial(const std::string& unitId, const AdRequest& request, InterstitialLoaded done) = 0;
    virtual void loadRewarded(const std::string& unitId, const AdRequest& request, RewardedLoaded done) = 0;
    virtual std::shared_ptr<BannerView> createBannerView(const std::string& unitId, AdSize size, AdPosition position) = 0;
};

} // namespace pc
