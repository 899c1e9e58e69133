#pragma once
// The nail-paint brush: rubbing a nail overlay (tag "ColorNail") raises its alpha by 0.1 per
// contact step; an opaque overlay counts as painted once (its collider goes off), and the 4th
// and 8th painted nail finish a paw (Paintcomplte on "bg"). Silent, no particles.
#include "tools/DragTool.h"

namespace pc {

class NailPaintDrag : public DragTool {
public:
    SceneObject* Indication = nullptr;
    AudioSource* ToolSound = nullptr;     // never played

    static constexpr float kPaintStep = 0.1f;
    void onStart() override;
    int paintedNails() const { return counter; }
    static void describe(ClassInfo<NailPaintDrag>& c);

protected:
    SceneObject* indication() const override { return Indication; }
    bool quiet() const override { return true; }
    bool counts(SceneObject& other) const override;
    void contactStep(SceneObject& other) override;

private:
    int counter = 0;   // nails fully painted since the scene started, both paws together
};

} // namespace pc
