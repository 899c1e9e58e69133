#pragma once
// The two ad networks the game runs with (simulated), their shared clock and overlay, and the
// ledger of what they did. The engine owns one and calls frameStart() at the start of every
// frame with its unscaled length; while a full-screen ad is open the engine pauses the game.
#include <memory>

#include "platform/ads/AdConfig.h"
#include "platform/ads/AdLedger.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdTimeline.h"
#include "platform/ads/SimulatedAltNetwork.h"
#include "platform/ads/SimulatedMainNetwork.h"

namespace pc {

class PointerRouter;
class Screen;
class World;

class AdNetworks {
public:
    AdNetworks(World& world, PointerRouter& pointer, const Screen& screen);
    ~AdNetworks();

    // What the networks do; set before the game asks for its first ad.
    void configure(const AdConfig& config);
    const AdConfig& config() const { return config_; }

    MainAdNetwork& main() { return *main_; }
    AltAdNetwork& alt() { return *alt_; }
    SimulatedAltNetwork& simulatedAlt() { return *alt_; }
    // Tests put a network of their own in (a probe derived from the simulated one).
    void setMain(std::unique_ptr<SimulatedMainNetwork> network) { main_ = std::move(network); }
    SimulatedMainNetwork::Parts mainParts() { return {config_, timeline_, overlay_, ledger_}; }

    AdLedger& ledger() { return ledger_; }
    const AdLedger& ledger() const { return ledger_; }
    AdOverlay& overlay() { return overlay_; }

    // The first network's executor, the networks' clock (deliveries due), the full-screen ad's
    // timers, then the overlay's objects.
    void frameStart(float unscaledSeconds);
    // After the game's scripts: what they showed or hid is drawn in this same frame.
    void frameEnd() { overlay_.sync(); }
    bool gamePaused() const { return overlay_.fullScreenOpen(); }

private:
    AdConfig config_;
    AdLedger ledger_;
    AdTimeline timeline_;
    AdOverlay overlay_;
    std::unique_ptr<SimulatedMainNetwork> main_;
    std::unique_ptr<SimulatedAltNetwork> alt_;
};

} // namespace pc
