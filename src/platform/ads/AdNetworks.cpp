/*
 * Builds both ad networks over one config, clock, overlay and ledger, and steps them each frame.
 */
#include "platform/ads/AdNetworks.h"

namespace pc {

// The header declares the networks after the members their parts are built from, so those members
// are constructed first.
AdNetworks::AdNetworks(World& world, PointerRouter& pointer, const Screen& screen)
    : overlay_(world, pointer, screen),
      main_(std::make_unique<SimulatedMainNetwork>(mainParts())),
      alt_(std::make_unique<SimulatedAltNetwork>(SimulatedAltNetwork::Parts{config_, timeline_, overlay_, ledger_})) {}

AdNetworks::~AdNetworks() = default;

void AdNetworks::configure(const AdConfig& config) {
    config_ = config;
    overlay_.setAutoClose(config.autoClose);
}

void AdNetworks::frameStart(float unscaledSeconds) {
    main_->frameStart();
    timeline_.advance(unscaledSeconds);
    overlay_.advance(unscaledSeconds);
    overlay_.sync();
}

} // namespace pc
