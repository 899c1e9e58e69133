#pragma once
// The nail care's one hint hand (on "Indication"): each frame it points at what the child can
// do next — the cutter, the next untrimmed nail (unless the paw's own pop-up hand shows), a
// colour, the grid's next button, the brush (not while it is held), the final button — and
// waits at the parking spot when nothing is to be done (a nail being trimmed, a paw finishing).
#include <optional>

#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class DogNailCutterScene;

class NailCareHint : public Behaviour {
public:
    Vec3 Offset{0, 1.4f, 0};   // the hand's position relative to the point it shows (above it)

    static inline const Vec3 kParked{6, 6, 0};

    void onUpdate() override;
    static void describe(ClassInfo<NailCareHint>& c);

private:
    std::optional<Vec3> target(const DogNailCutterScene& scene) const;
    Vec3 uiPoint(const SceneObject& element) const;
};

} // namespace pc
