#pragma once
// A stand-in for the first ad network that behaves like a real one: initialisation reports from
// a thread of its own, and the main-thread executor runs what it was handed at the start of the
// next frame; loads complete on the network's clock after the configured latency, filling or
// failing as the configuration says; what fills is shown through the ad overlay.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads/MainAdNetwork.h"

namespace pc {

struct AdConfig;
struct AdLedger;
class AdTimeline;
class AdOverlay;

class SimulatedMainNetwork : public MainAdNetwork {
public:
    struct Parts {
        const AdConfig& config;
        AdTimeline& timeline;
        AdOverlay& overlay;
        AdLedger& ledger;
    };
    explicit SimulatedMainNetwork(Parts parts) : parts_(parts) {}
    ~SimulatedMainNetwork() override;

    void initialize(std::function<void(const InitializationStatus&)> done) override;
    void runOnMainThread(std::function<void()> action) override;
    void loadInterstitial(const std::string& unitId, const AdRequest& request, InterstitialLoaded done) override;
    void loadRewarded(const std::string& unitId, const AdRequest& request, RewardedLoaded done) override;
    std::shared_ptr<BannerView> createBannerView(const std::string& unitId, AdSize size, AdPosition position) override;

    // Main thread, at the start of each frame: waits for the initialisation thread it started
    // (so its report is in), then runs what the executor holds, in the order it was handed in.
    void frameStart();

private:
    std::optional<LoadAdError> loadOutcome() const;

    Parts parts_;
    std::thread initThread_;
    std::mutex mutex_;
    std::vector<std::function<void()>> executor_;
    bool initStarted_ = false;
};

} // namespace pc
