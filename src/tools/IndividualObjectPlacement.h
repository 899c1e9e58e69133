#pragma once
// A part the child drags into place (a new board, a new nail): on its first contact with the
// place it belongs it leaves the finger, keeps its collider on (so the hammer can strike a
// placed nail), settles at LastPosition, drops its rigid body and raises the placement counter.
#include "tools/DragTool.h"

namespace pc {

class IndividualObjectPlacement : public DragTool {
public:
    // The placement counter, class-wide, declared between AllowToDrag and SecondObject. The
    // repair controller resets it at scene start and watches it.
    static int Number;
    Vec3 LastPosition{};
    SceneObject* Indication = nullptr;

    static constexpr float kStepSeconds = 0.5f;
    // Settled at LastPosition after touching its place; only then may the hammer strike it.
    bool standsAtItsSpot() const { return settled_; }
    static void describe(ClassInfo<IndividualObjectPlacement>& c);
    static void resetClassState() { Number = 0; }

protected:
    SceneObject* indication() const override { return Indication; }
    bool quiet() const override { return true; }
    void newContact(SceneObject& other) override;

private:
    bool settled_ = false;
};

} // namespace pc
