#pragma once
// The way a tool travels when it works by itself after a tap on its target (easy touch): from
// where it waits onto the target, then to and fro across it as a child's stroke goes, each pass
// leaving the target on the far side so that it comes back as a new touch. Positions are the
// tool's own (world units); t is seconds since the stroke began.
#include "platform/core/Vec.h"

namespace pc {

struct TapStroke {
    static constexpr float kApproachSeconds = 0.3f;
    static constexpr float kPassesSeconds = 1.2f;
    static constexpr float kSeconds = kApproachSeconds + kPassesSeconds;   // at most 1.5 s a stroke
    // Beyond the two half-widths, so the trigger clears the target between passes.
    static constexpr float kClearance = 0.3f;

    Vec3 from;      // where the tool waits, picked up
    Vec3 over;      // the tool position that puts its trigger's centre on the target's centre
    float reach;    // half a pass: the two colliders' half-widths plus kClearance

    // A stroke over a target of half-width `targetHalf` by a tool of half-width `toolHalf`.
    static TapStroke across(Vec3 from, Vec3 over, float targetHalf, float toolHalf) {
        return {from, over, targetHalf + toolHalf + kClearance};
    }
    Vec3 at(float t) const;
    bool finished(float t) const { return t >= kSeconds; }
};

} // namespace pc
