#pragma once
// What the simulated ad networks do, as the program's --ads option sets it:
//   fill     both networks initialise; every load completes after 0.5 s of unscaled time;
//   nofill   both initialise; no load ever fills;
//   offline  neither network finishes initialising;
//   slow     as fill, with loads completing after 4 s.
// Headless, a full-screen ad closes by itself once it has played (nothing waits on an ad).
#include <optional>
#include <string_view>

namespace pc {

enum class AdFill { Fill, NoFill, Offline, Slow };

struct AdConfig {
    AdFill fill = AdFill::Fill;
    bool autoClose = true;

    float loadSeconds() const { return fill == AdFill::Slow ? 4.0f : 0.5f; }
    bool fills() const { return fill == AdFill::Fill || fill == AdFill::Slow; }
    bool initialises() const { return fill != AdFill::Offline; }

    // "fill", "nofill", "offline" or "slow"; nothing for anything else.
    static std::optional<AdFill> parseFill(std::string_view name);
};

} // namespace pc
