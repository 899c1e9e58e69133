#pragma once
// What the ads did in a run, for the report: interstitials shown by each network, banner and
// medium-rectangle loads that filled, medium-rectangle show and hide requests that acted on a
// loaded banner, and the consent value handed to the second network (none before it).
#include <cstdint>
#include <optional>

namespace pc {

struct AdLedger {
    uint64_t mainInterstitialsShown = 0;
    uint64_t altInterstitialsShown = 0;
    uint64_t bannerLoads = 0;
    uint64_t bigBannerLoads = 0;
    uint64_t bigBannersShown = 0;
    uint64_t bigBannersHidden = 0;
    std::optional<bool> consent;
};

} // namespace pc
