/*
 * Runs the two spa steps from one button: the first press ends the drying and frees the comb, the
 * second ends the combing and loads the next scene. counter is the only record of progress, and
 * endStep does the closing work that both tools share.
 */
#include "activities/spa/PuppySpa.h"

#include "activities/ActivitySteps.h"
#include "flow/SceneChange.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MaskCanvas.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"
#include "tools/DragTool.h"

namespace pc {

void PuppySpa::onCreate() {
    mainCamera().aspect = 1.5f;
    DryerCalling();
}

// Loops without end, so the dryer keeps pulsing as a sign that it is the tool to take.
void PuppySpa::DryerCalling() { tweens().scale(must(dryer, "dryer"), kPulse, 0.5f).loops(-1); }

namespace {
// A finished spa step: the tool locked, the bubbles put back and switched off, the tool parked.
void endStep(PuppySpa& spa, World& world, TweenRunner& tweens, SceneObject& tool, Vec3 parking) {
    // Locked before the slide, so that the finger and the tween do not pull the tool two ways.
    lockTool(tool);
    SceneObject& bubbles = must(world.find("Bubbles"));
    bubbles.get<MaskCanvas>().restoreImage();
    bubbles.get<MeshCollider>().setEnabled(false);
    slide(tweens, tool, parking);
    closeBarStep(world, spa.LoadBar, spa.BarBg, PuppySpa::kHandBetweenSteps);
}
} // namespace

void PuppySpa::NExtBtnCalling() {
    must(NExtBtnAfterChosing, "NExtBtnAfterChosing").setActive(false);
    // Traced by presses: 0 becomes 1 and ends the dryer; 1 becomes 2, which ends the comb and is
    // raised to 3, so the test at the bottom loads the next scene in the same call. step()
    // therefore never reports 2 between presses.
    counter += 1;
    cheer(world());
    if (counter == 2) {  // the comb step is done
        endStep(*this, world(), tweens(), must(Brush1, "Brush1"), kCombParking);
        counter = 3;
        NExtBtnAfterChosing->setActive(true);
    } else if (counter == 1) {  // the dryer step is done
        endStep(*this, world(), tweens(), must(dryer, "dryer"), kDryerParking);
        SceneObject& comb = must(Brush1, "Brush1");
        tweens().scale(comb, kPulse, 0.5f).loops(-1);
        // The comb becomes draggable only here, which keeps the order dryer first, comb second.
        comb.get<DragTool>().AllowToDrag = true;
    }
    if (counter == 3) loadThroughLoadingScreen(scenes(), kNextScene);
}

void PuppySpa::describe(ClassInfo<PuppySpa>& c) {
    c.loads(kLoadingScene, kNextScene)
        .field("dryer", &PuppySpa::dryer)
        .field("Brush1", &PuppySpa::Brush1)
        .field("NExtBtnAfterChosing", &PuppySpa::NExtBtnAfterChosing)
        .field("LoadBar", &PuppySpa::LoadBar)
        .field("BarBg", &PuppySpa::BarBg)
        .scales(&PuppySpa::dryer, kPulse)
        .scales(&PuppySpa::Brush1, kPulse)
        .op("DryerCalling", &PuppySpa::DryerCalling)
        .op("NExtBtnCalling", &PuppySpa::NExtBtnCalling)
        .needs("particless", "Bubbles", "Indication", "Click");
}

} // namespace pc
