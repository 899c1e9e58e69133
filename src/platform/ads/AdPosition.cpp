/*
 * Pairs each banner anchor with its text name, for code that converts between the two.
 */
#include <array>

#include "platform/ads/MainAdNetwork.h"

namespace pc {

// The unnamed argument's value is ignored; its type alone picks this overload.
std::span<const std::pair<const char*, AdPosition>> enumNames(AdPosition) {
    static const std::array<std::pair<const char*, AdPosition>, 7> names{{{"top", AdPosition::Top},
                                                                          {"bottom", AdPosition::Bottom},
                                                                          {"topLeft", AdPosition::TopLeft},
                                                                          {"topRight", AdPosition::TopRight},
                                                                          {"bottomLeft", AdPosition::BottomLeft},
                                                                          {"bottomRight", AdPosition::BottomRight},
                                                                          {"center", AdPosition::Center}}};
    // The span only points at the table, which is static so that it outlives the call.
    return names;
}

} // namespace pc
