/*
 * Matches an option word exactly, case included, to a fill mode; other words give no value.
 */
#include "platform/ads/AdConfig.h"

namespace pc {

std::optional<AdFill> AdConfig::parseFill(std::string_view name) {
    if (name == "fill") return AdFill::Fill;
    if (name == "nofill") return AdFill::NoFill;
    if (name == "offline") return AdFill::Offline;
    if (name == "slow") return AdFill::Slow;
    return std::nullopt;
}

} // namespace pc
