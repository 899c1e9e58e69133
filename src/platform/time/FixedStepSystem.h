#pragma once
// A system the engine steps at a fixed rate of scaled game time (the physics world).
namespace pc {

class FixedStepSystem {
public:
    virtual ~FixedStepSystem() = default;
    virtual void fixedStep(float seconds) = 0;
};

} // namespace pc
