#pragma once
// A stand-in for the second ad network: initialisation, loads and shows answer on the network's
// clock (never inside the call), on the main thread; fill and failure follow the configuration.
// A placement whose id contains "Rewarded" is a rewarded video, any other an interstitial. A
// shown placement must be loaded again before it can show again. A full-screen show completes
// "Completed" when it played to its end and "Skipped" when it was closed earlier.
#include <map>
#include <set>
#include <string>

#include "platform/ads/AltAdNetwork.h"

namespace pc {

struct AdConfig;
struct AdLedger;
class AdTimeline;
class AdOverlay;

class SimulatedAltNetwork : public AltAdNetwork {
public:
    struct Parts {
        const AdConfig& config;
        AdTimeline& timeline;
        AdOverlay& overlay;
        AdLedger& ledger;
    };
    explicit SimulatedAltNetwork(Parts parts) : parts_(parts) {}

    void initialize(const std::string& gameId, bool testMode, AltInitializationListener* listener) override;
    bool isInitialized() const override { return initialized_; }
    void load(const std::string& placementId, AltLoadListener* listener) override;
    void show(const std::string& placementId, AltShowListener* listener) override;
    void setMetaData(const AltMetaData& metaData) override;
    void forgetListener(const void* listener) override { ++epochs_[listener]; }

    bool isLoaded(const std::string& placementId) const { return loaded_.count(placementId) > 0; }

private:
    // Runs `call(hears)` after `seconds`; `hears` is false once the listener was forgotten (or is none).
    template <class F> void later(double seconds, const void* listener, F&& call);
    bool current(const void* listener, uint64_t epoch) const;
    uint64_t epoch(const void* listener) const;
    void startShow(const std::string& placementId, AltShowListener* listener);

    Parts parts_;
    bool initialized_ = false, initStarted_ = false;
    std::set<std::string> loaded_;
    std::map<const void*, uint64_t> epochs_;
};

} // namespace pc
