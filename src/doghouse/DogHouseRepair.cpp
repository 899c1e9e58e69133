/*
 * Runs the repair in two halves that hand over to each other. Pulling nails and taking off boards
 * is driven by calls and tracked by counter, while placing the new board and nails and hammering
 * them is driven by IndividualObjectPlacement::Number, which onUpdate polls. The chek flags make
 * each polled step run once although the number stays the same for many frames. After the fifth
 * value the paint button appears, and NExtBtnCalling closes the painting and shows the button to
 * the next scene.
 */
#include "doghouse/DogHouseRepair.h"

#include <string>

#include "activities/ActivitySteps.h"
#include "flow/SceneChange.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MaskCanvas.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"
#include "tools/HammerDrag.h"
#include "tools/IndividualObjectPlacement.h"
#include "tools/PaintRoller.h"
#include "tools/PlauseDrag.h"

namespace pc {

void DogHouseRepair::onCreate() {
    mainCamera().aspect = 1.5f;
    // Number belongs to the class, not to an object, so it outlives a scene. Left at 5 from an
    // earlier visit, it would switch on the paint button in the first update.
    IndividualObjectPlacement::Number = 0;
    chek2 = chek3 = chek4 = chek5 = chek6 = false;
    counter = 0;
}

void DogHouseRepair::PlasueBtn() {
    setToolButton(must(world().find("Button1")), false);
    counter += 1;
    tweens().move(must(world().find("Plasue")), kPliersSpot, 0.5f).onComplete([this] {
        SceneObject& pliers = must(world().find("Plasue"));
        PlauseDrag& p = pliers.get<PlauseDrag>();
        // The first press keeps the grip and target the pliers already have. On the second the
        // counter is 2, so they are given a new grip position and Nail2 before dragging is
        // allowed.
        if (counter != 1) {
            p.InitialPosition = kSecondGrip;
            p.SecondObject = &must(world().find("Nail2"));
        }
        p.AllowToDrag = true;
        pliers.get<BoxCollider2D>().setEnabled(true);
    });
}

// With the counter at 1 the pliers are offered again for the second nail. At 2 the first broken
// board comes alive, and the counter is left at 2 because BrokenWoods starts from that value.
void DogHouseRepair::PlauseCallingAfterDone() {
    cheer(world());
    if (counter == 1) {
        setToolButton(must(world().find("Button1")), true);
        // The first old nail stays where the pliers carried it.
        must(world().find("Plasue")).child(1).transform().setParent(nullptr, true);
        return;
    }
    SceneObject& board = must(world().find("Broken1"));
    placeHand(world(), board.transform().position(), &board);
    board.get<BoxCollider2D>().setEnabled(true);
}

// Branches on the count before this call. The first board arrives with 2, leaves 3 and wakes
// Broken2; the second arrives with 3, leaves 4 and brings in the new board. Other values are only
// counted.
void DogHouseRepair::BrokenWoods() {
    const int c = counter;
    counter += 1;
    if (c == 2) {
        SceneObject& board = must(world().find("Broken2"));
        placeHand(world(), board.transform().position(), &board);
        board.get<BoxCollider2D>().setEnabled(true);
    } else if (c == 3) {
        Log::info(std::to_string(counter) + "Counter");
        // The hand is placed after the move has ended, since it is given the board's position and
        // would otherwise point at where the board started.
        tweens().move(must(world().find("Wooden")), kBoardSpot, 0.5f).onComplete([this] {
            SceneObject& wooden = must(world().find("Wooden"));
            placeHand(world(), wooden.transform().position(), &wooden);
        });
    }
}

void DogHouseRepair::onUpdate() { reactTo(IndividualObjectPlacement::Number); }

// Number has to rest on each value for at least one update, because a value that is jumped over
// does not run its step. Values 1 and 3 bring in a nail, 2 and 4 offer the hammer, and 5 offers
// the paint roller.
void DogHouseRepair::reactTo(int placed) {
    switch (placed) {
    case 1:
        if (chek2) return;
        // Set before the work starts, so the next frame, still reading 1, returns early and does
        // not cheer or start the nail's tween again.
        chek2 = true;
        cheer(world());
        slideNailIn("nil1");
        return;
    case 2:
        if (chek3) return;
        chek3 = true;
        setToolButton(must(world().find("Button2")), true);
        return;
    case 3: {
        if (chek4) return;
        chek4 = true;
        cheer(world());
        SceneObject& hammers = must(world().find("Hammers"));
        HammerDrag& h = hammers.get<HammerDrag>();
        h.AllowToDrag = true;
        hammers.get<BoxCollider2D>().setEnabled(true);
        // Aims the hammer at the second nail while that nail is still sliding in. The head is
        // turned back to zero rotation so the second round starts from the upright pose.
        h.InitialPosition = kSecondStrike;
        h.SecondObject = &must(world().find("nil2"));
        tweens().rotate(hammers.child(0), {0, 0, 0}, kHammerHeadSeconds);
        slideNailIn("nil2");
        return;
    }
    case 4:
        if (chek5) return;
        chek5 = true;
        setToolButton(must(world().find("Button2")), true);
        return;
    case 5:
        if (chek6) return;
        chek6 = true;
        cheer(world());
        setToolButton(must(world().find("Button3")), true);
        return;
    default:
        return;
    }
}

// The lambda keeps the bare pointer and uses it half a second later, so name must outlive the
// tween. The callers pass string literals, which do; the text of a temporary string would be gone
// by then.
void DogHouseRepair::slideNailIn(const char* name) {
    SceneObject& nail = must(world().find(name));
    const bool first = std::string(name) == "nil1";
    tweens().move(nail, kNailSpot, 0.5f).onComplete([this, name, first] {
        SceneObject& n = must(world().find(name));
        // Read after the slide, so the hand is placed kHandAboveNail above the nail's resting
        // place.
        const Vec3 p = n.transform().position();
        // The first nail is made draggable before the hand moves, the second after.
        if (first) n.get<IndividualObjectPlacement>().AllowToDrag = true;
        placeHand(world(), {p.x, p.y + kHandAboveNail, 0}, &n);
        if (!first) n.get<IndividualObjectPlacement>().AllowToDrag = true;
    });
}

// Used for both nails: Button2 is switched on at placement values 2 and 4, and each press brings
// the hammer back to the same spot.
void DogHouseRepair::HammerBtn() {
    setToolButton(must(world().find("Button2")), false);
    tweens().move(must(world().find("Hammers")), kToolSpot, 0.5f).onComplete([this] {
        must(world().find("Hammers")).get<HammerDrag>().AllowToDrag = true;
    });
}

void DogHouseRepair::PaintBtn() {
    setToolButton(must(world().find("Button3")), false);
    tweens().move(must(world().find("PaintBrush")), kToolSpot, 0.5f).onComplete([this] {
        must(world().find("PaintBrush")).get<PaintRoller>().AllowToDrag = true;
    });
}

void DogHouseRepair::NExtBtnCalling() {
    must(NExtBtnAfterChosing, "NExtBtnAfterChosing").setActive(false);
    cheer(world());
    SceneObject& roller = must(world().find("PaintBrush"));
    // The roller is locked before it slides away, so a finger still holding it cannot drag it
    // against the tween.
    lockTool(roller);
    SceneObject& bubbles = must(world().find("Bubbles"));
    // Completes the painted image even where the roller missed; the collider is then switched off
    // because this surface has no more work to take.
    bubbles.get<MaskCanvas>().restoreImage();
    bubbles.get<MeshCollider>().setEnabled(false);
    slide(tweens(), roller, kRollerParking);
    closeBarStep(world(), LoadBar, BarBg, kHandBetweenSteps);
    tweens().localMove(must(world().find("Grid")), kGridEnd, 0.5f);
    Log::info("NextSceneCalling");
    must(NExtSCeneBtn, "NExtSCeneBtn").setActive(true);
}

void DogHouseRepair::NextSceneCalling() { loadThroughLoadingScreen(scenes(), kNextScene); }

void DogHouseRepair::describe(ClassInfo<DogHouseRepair>& c) {
    // The needs list includes the objects that the handlers look up by name. Most of those lookups
    // go through must, so a name changed in the scene has to change here and in the handlers too.
    c.loads(kLoadingScene, kNextScene)
        .field("NExtBtnAfterChosing", &DogHouseRepair::NExtBtnAfterChosing)
        .field("NExtSCeneBtn", &DogHouseRepair::NExtSCeneBtn)
        .field("LoadBar", &DogHouseRepair::LoadBar)
        .field("BarBg", &DogHouseRepair::BarBg)
        .op("PlasueBtn", &DogHouseRepair::PlasueBtn)
        .op("PlauseCallingAfterDone", &DogHouseRepair::PlauseCallingAfterDone)
        .op("BrokenWoods", &DogHouseRepair::BrokenWoods)
        .op("HammerBtn", &DogHouseRepair::HammerBtn)
        .op("PaintBtn", &DogHouseRepair::PaintBtn)
        .op("NExtBtnCalling", &DogHouseRepair::NExtBtnCalling)
        .op("NextSceneCalling", &DogHouseRepair::NextSceneCalling)
        .needs("particless", "Indication", "Button1", "Button2", "Button3", "Plasue", "Nail2", "Broken1", "Broken2", "Wooden",
               "nil1", "nil2", "Hammers", "PaintBrush", "Bubbles", "Grid", "Click", "HammerSound");
}

} // namespace pc
