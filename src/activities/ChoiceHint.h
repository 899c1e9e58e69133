#pragma once
// The one hint hand of a choice scene (on "Indication"). Each frame it asks the scene's
// controller (the ChoiceProgress on "bg") what comes next and points there: the final button
// once it shows; nothing while a choice's own animation runs; a step a choice has begun (an
// opened item grid); else the first of `Choices` not yet chosen. The choices are buttons at the
// sides of the view, drawn over every sprite, so the hand stands beside its target on the side
// of the view's centre and turns to point at it sideways. When the controller hands the hand to
// another script (a drag tool places it itself), it stands upright where that script puts it.
#include <vector>

#include "flow/feedback/PointingHand.h"
#include "platform/data/Registry.h"

namespace pc {

class World;

// What a choice scene's controller tells its hint hand.
class ChoiceProgress {
public:
    virtual ~ChoiceProgress() = default;
    virtual bool chosen(int choice) const = 0;           // choice `choice` (index into Choices) is done
    virtual SceneObject* finalButton() const = 0;        // shown once every choice is done
    virtual bool choosing() const { return true; }       // false while a choice's own animation runs
    virtual SceneObject* begunStep() const { return nullptr; }  // what finishes a choice begun
    virtual bool handTaken() const { return false; }     // another script places the hand now
};

class ChoiceHint : public PointingHand {
public:
    std::vector<SceneObject*> Choices;   // the choice buttons, in the controller's choice order
    float Reach = 1.15f;                 // from the centre of what it shows to the hand's centre

    void onUpdate() override;
    // What the hand points at now; nullptr when it waits parked.
    const SceneObject* target(const ChoiceProgress& progress) const;
    // Where the hand stands to show `point`, and its Euler z there.
    std::pair<Vec3, float> placeFor(Vec3 point) const { return besidePlace(point, Reach); }
    static void describe(ClassInfo<ChoiceHint>& c);
};
// The controller on "bg" that drives a choice scene's hint (Missing when there is none).
const ChoiceProgress& choiceProgress(World& world);

} // namespace pc
