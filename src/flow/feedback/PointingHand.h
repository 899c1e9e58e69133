#pragma once
// What every hint hand shares: it knows what it points at (for the run report and the tests),
// and it stands beside a button the way a child reads it: on the side of the view's centre,
// turned to point at it sideways. With easy touch on, a hand that points at something taps
// there instead of standing still: its size dips and comes back about its fingertip once every
// kTapPeriod, as a finger taps.
#include <cstdint>
#include <utility>

#include "platform/core/Vec.h"
#include "platform/engine/EngineScript.h"

namespace pc {

class Camera;
class World;

class PointingHand : public EngineScript {
public:
    // Euler z that turns the upright (downward-pointing) hand to point right, or left when negated.
    static constexpr float kPointRight = 90;
    static inline const Vec3 kParked{6, 6, 0};
    static constexpr float kTapPeriod = 1.0f;
    static constexpr float kTapSeconds = 0.3f;   // the dip of one tap
    static constexpr float kTapDip = 0.8f;       // the size at the bottom of the dip
    // The hand's size `t` seconds into tapping.
    static float tapScale(double t);

    // What the hand points at now; nullptr when it waits parked or shows only a place.
    const SceneObject* pointsAt() const;
    // Records what the hand points at.
    void pointAt(const SceneObject* target);
    // A script placed the hand itself, over `target` (nullptr: over a place, or parked).
    virtual void placedByScript(const SceneObject* target) { pointAt(target); }

    // Where the hand stands to show `point` from beside it, `reach` world units away, and its Euler z.
    std::pair<Vec3, float> besidePlace(Vec3 point, float reach) const;
    // Stands beside `target` pointing at it and records it.
    void pointBeside(const SceneObject& target, float reach);
    // Waits at the parking spot, upright.
    void park();

protected:
    // Each frame, first thing: taps while easy touch is on and the hand points at something.
    void showTaps();

private:
    Vec3 size_{1, 1, 1};            // the size scene data gave it
    bool tapping_ = false;
    double tapsSince_ = 0;
    const SceneObject* target_ = nullptr;
    uint64_t targetId_ = 0;
};

// The world point at the centre of what an object shows: a UI element's rectangle, else its position.
Vec3 hintPoint(const SceneObject& o, const Camera& camera);
// The hint hand of the scene ("Indication"), or nullptr when it has none that knows its target.
PointingHand* pointingHand(World& world);
// A script placed the hint hand `hand` (or the scene's "Indication") over `target` itself.
void handPlacedOver(SceneObject& hand, const SceneObject* target);
void handPlacedOver(World& world, const SceneObject* target);

} // namespace pc
