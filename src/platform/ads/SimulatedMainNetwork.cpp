/*
 * Simulates an ad network on a local clock, with ads that open on the overlay and a ledger that
 * counts some of the results. Full-screen loads settle their outcome when requested and deliver it
 * once the timeline passes the delay, while a banner settles its own on arrival. Initialisation
 * reports from a thread that frameStart joins before it empties the executor, so work posted by
 * that report runs in the same frame. The mutex guards the executor alone.
 */
#include "platform/ads/SimulatedMainNetwork.h"

#include <system_error>

#include "platform/ads/AdConfig.h"
#include "platform/ads/AdLedger.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdTimeline.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"

namespace pc {
namespace {

using Parts = SimulatedMainNetwork::Parts;

class SimInterstitial : public InterstitialAd, public std::enable_shared_from_this<SimInterstitial> {
public:
    SimInterstitial(Parts p, std::string unit) : parts_(p), unit_(std::move(unit)) {}
    bool canShowAd() const override { return !shown_ && !destroyed_; }
    void show() override {
        if (!canShowAd()) return Log::error("main network: interstitial " + unit_ + " cannot be shown again");
        // The close callback shares ownership of the ad, so the ad lives as long as that callback
        // is kept. This needs an ad owned by a shared_ptr, which make_shared in loadInterstitial
        // provides.
        auto self = shared_from_this();
        if (!parts_.overlay.openFullScreen("Test interstitial (first network)", [self](bool) {
                if (self->onAdFullScreenContentClosed) self->onAdFullScreenContentClosed();
            }))
            return Log::error("main network: another full-screen ad is open");
        // Set only after the overlay has accepted the ad: a show refused because another ad is
        // open leaves this one unused, and it can be tried again.
        shown_ = true;
        ++parts_.ledger.mainInterstitialsShown;
    }
    void destroy() override { destroyed_ = true; }

private:
    Parts parts_;
    std::string unit_;
    bool shown_ = false, destroyed_ = false;
};

class SimRewarded : public RewardedAd, public std::enable_shared_from_this<SimRewarded> {
public:
    SimRewarded(Parts p, std::string unit) : parts_(p), unit_(std::move(unit)) {}
    bool canShowAd() const override { return !shown_ && !destroyed_; }
    void show(std::function<void(const Reward&)> earned) override {
        if (!canShowAd()) return Log::error("main network: rewarded ad " + unit_ + " cannot be shown again");
        auto self = shared_from_this();
        if (!parts_.overlay.openFullScreen("Test rewarded video (first network)", [self, earned](bool watched) {
                // The reward comes before the closed callback, so code that reacts to closing
                // already knows whether it was earned. Closing early skips the reward but still
                // reports the close.
                if (watched && earned) earned(Reward{});
                if (self->onAdFullScreenContentClosed) self->onAdFullScreenContentClosed();
            }))
            return Log::error("main network: another full-screen ad is open");
        shown_ = true;
    }
    void destroy() override { destroyed_ = true; }

private:
    Parts parts_;
    std::string unit_;
    bool shown_ = false, destroyed_ = false;
};

class SimBanner : public BannerView, public std::enable_shared_from_this<SimBanner> {
public:
    SimBanner(Parts p, std::string unit, AdSize size, AdPosition position)
        : parts_(p), unit_(std::move(unit)), size_(size),
          id_(p.overlay.addView(size, position, size == AdSize::MediumRectangle ? "Test medium rectangle" : "Test banner")) {}
    void loadAd(const AdRequest&) override {
        if (destroyed_) return;
        auto self = shared_from_this();
        parts_.timeline.after(parts_.config.loadSeconds(), [self] { self->loaded(); });
    }
    void show() override {
        // Before the ad has loaded this only clears the flag, and loaded() makes the view visible
        // later. In the same way, a hide() before the load keeps loaded() from displaying it.
        hidden_ = false;
        if (loaded_ && !destroyed_) parts_.overlay.setVisible(id_, true);
    }
    void hide() override {
        hidden_ = true;
        parts_.overlay.setVisible(id_, false);
    }
    void destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        parts_.overlay.remove(id_);
    }

private:
    void loaded() {
        // The banner may have been destroyed while its load waited on the timeline; its overlay
        // view is gone by then, so the late result is dropped.
        if (destroyed_) return;
        if (!parts_.config.fills()) {
            Log::info("main network: banner " + unit_ + " got no ad");
            return;
        }
        loaded_ = true;
        ++(size_ == AdSize::MediumRectangle ? parts_.ledger.bigBannerLoads : parts_.ledger.bannerLoads);
        if (!hidden_) parts_.overlay.setVisible(id_, true);
        if (onBannerAdLoaded) onBannerAdLoaded();
    }

    Parts parts_;
    std::string unit_;
    AdSize size_;
    int id_;
    bool loaded_ = false, hidden_ = false, destroyed_ = false;
};

} // namespace

SimulatedMainNetwork::~SimulatedMainNetwork() {
    // Destroying a std::thread that is still joinable ends the program, so a network dropped
    // before its next frameStart has to join here.
    if (initThread_.joinable()) initThread_.join();
}

void SimulatedMainNetwork::initialize(std::function<void(const InitializationStatus&)> done) {
    if (initStarted_) return;
    initStarted_ = true;
    // Without a connection `done` is never called, and a later call does not try again because
    // initStarted_ is already set.
    if (!parts_.config.initialises()) {
        Log::info("main network: initialising, no connection");
        return;
    }
    if (!kThreadsAvailable) {
        if (done) done(InitializationStatus{});
        return;
    }
    try {
        initThread_ = std::thread([done] {
            if (done) done(InitializationStatus{});
        });
    } catch (const std::system_error& e) {
        // The completion then comes from the next frame instead of the network's own thread.
        Log::error(std::string("main network: cannot start its thread (") + e.what() + "); it completes on the main thread");
        runOnMainThread([done] {
            if (done) done(InitializationStatus{});
        });
    }
}

void SimulatedMainNetwork::runOnMainThread(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    executor_.push_back(std::move(action));
}

void SimulatedMainNetwork::frameStart() {
    if (initThread_.joinable()) initThread_.join();
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(mutex_);
        // Swapping the list out lets the actions run without the lock, so one of them may call
        // runOnMainThread without deadlocking. What it adds waits for the next frame.
        actions.swap(executor_);
    }
    for (auto& a : actions) a();
}

// An empty result means the ad fills. The connection is tested first, so with neither connection
// nor fill the error is code 2, not 3.
std::optional<LoadAdError> SimulatedMainNetwork::loadOutcome() const {
    if (!parts_.config.initialises()) return LoadAdError{2, "network error: no connection"};
    if (!parts_.config.fills()) return LoadAdError{3, "no fill"};
    return std::nullopt;
}

void SimulatedMainNetwork::loadInterstitial(const std::string& unitId, const AdRequest&, InterstitialLoaded done) {
    // The closure copies the references in Parts instead of capturing `this`; the objects they
    // refer to must outlive the pending load.
    Parts p = parts_;
    const auto error = loadOutcome();
    parts_.timeline.after(parts_.config.loadSeconds(), [p, unitId, error, done] {
        if (!done) return;
        if (error) done(nullptr, error);
        else done(std::make_shared<SimInterstitial>(p, unitId), std::nullopt);
    });
}

void SimulatedMainNetwork::loadRewarded(const std::string& unitId, const AdRequest&, RewardedLoaded done) {
    Parts p = parts_;
    const auto error = loadOutcome();
    parts_.timeline.after(parts_.config.loadSeconds(), [p, unitId, error, done] {
        if (!done) return;
        if (error) done(nullptr, error);
        else done(std::make_shared<SimRewarded>(p, unitId), std::nullopt);
    });
}

std::shared_ptr<BannerView> SimulatedMainNetwork::createBannerView(const std::string& unitId, AdSize size, AdPosition position) {
    return std::make_shared<SimBanner>(parts_, unitId, size, position);
}

} // namespace pc
