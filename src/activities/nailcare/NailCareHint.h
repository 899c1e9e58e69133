#pragma once
// The nail care's one hint hand (on "Indication"): each frame it points at what the child can
// do next — the cutter, the next untrimmed nail (unless the paw's own pop-up hand shows), a
// colour, the grid's next button, the brush (not while it is held or works by itself; once a
// tap picked it up, a nail still to colour), the final button — and
// waits at the parking spot when nothing is to be done (a nail being trimmed, a paw finishing).
#include "flow/feedback/PointingHand.h"
#include "platform/data/Registry.h"

namespace pc {

class DogNailCutterScene;

class NailCareHint : public PointingHand {
public:
    Vec3 Offset{0, 1.4f, 0};   // the hand's position relative to the point it shows (above it)

    void onUpdate() override;
    static void describe(ClassInfo<NailCareHint>& c);

private:
    const SceneObject* target(const DogNailCutterScene& scene) const;
    const SceneObject* unpaintedNail() const;
};

} // namespace pc
