/*
 * Takes two paws of four nails through the same cycle. CutterBtn opens the magnified paw, CutNail
 * trims its nails and raises the static nailCounter, and onUpdate opens the colour grid at 4 and
 * at 8. GridBtnCalling and GridMovingBAck then set the colour and free the brush, and Paintcomplte
 * copies the colour to the paw and closes the view a second later. nailCounter links the nails to
 * the scene and also tells which paw is being done, so it must rise by exactly one for each nail.
 */
#include "activities/nailcare/DogNailCutterScene.h"

#include "activities/ActivitySteps.h"
#include "flow/SceneChange.h"
#include "platform/anim/Animator.h"
#include "platform/app/SettingsStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "tools/DragTool.h"

namespace pc {

// Static, so that a CutNail can raise it without a pointer to the scene; it therefore outlives the
// scene object and has to be zeroed for a new visit.
int32_t DogNailCutterScene::nailCounter = 0;

namespace {
// Picks a sprite by index and throws Missing with the list's name and the index when it is out of
// range. The negative test comes first because the cast to size_t would turn -1 into a huge
// number.
const Sprite& entry(const std::vector<Sprite>& list, int index, const char* what) {
    if (index < 0 || size_t(index) >= list.size()) throw Missing(std::string(what) + " entry " + std::to_string(index));
    return list[size_t(index)];
}
} // namespace

void DogNailCutterScene::onCreate() {
    mainCamera().aspect = 1.5f;
    // Left at 8 from an earlier visit, the counter would make onUpdate open the grid at once, as
    // the two flags start false again.
    nailCounter = 0;
    chek1 = chek2 = false;
    counter = 0;
}

void DogNailCutterScene::CutterBtn() {
    must(world().find("Cutter")).get<Button>().setEnabled(false);
    must(Magnifieingbg, "Magnifieingbg").setActive(true);
    callLater("Closepop", 2.0f);
    must(world().find("Cutter")).get<Animator>().setEnabled(false);
    SceneObject& paw = must(Paw, "Paw");
    const int n = paw.childCount();
    for (int i = 0; i < n; ++i) {
        // trim destroys the box of the nail it cuts, so the second opening has to add new ones.
        SceneObject& nail = paw.child(i);
        // A collider made at run time fits the nail's picture, a little larger for small fingers.
        BoxCollider2D& box = nail.add<BoxCollider2D>();
        // A nail drawn 1 by 2 units gets a tap area of 1.6 by 3.2; one without a SpriteRenderer
        // keeps the collider's default size.
        if (auto* r = nail.tryGet<SpriteRenderer>()) box.size = r->drawSize() * kTapMargin;
    }
    must(PopUp, "PopUp").get<Animator>().setEnabled(true);
    if (nailCounter == 4) {  // the second paw begins
        SceneObject& painted = must(PaintedNAils, "PaintedNAils");
        // n is the child count of Paw, so PaintedNAils needs at least as many children, in
        // matching order.
        for (int i = 0; i < n; ++i) {
            SceneObject& overlay = painted.child(i);
            // Alpha 0 hides the first paw's colour again, the box makes the overlay paintable once
            // more, and the scale of 1 undoes the shrink to 0.7 from trimming.
            overlay.get<SpriteRenderer>().color = {1, 1, 1, 0};
            overlay.get<BoxCollider2D>().setEnabled(true);
            paw.child(i).transform().setLocalScale({1, 1, 1});
        }
    }
}

void DogNailCutterScene::Closepop() { must(PopUp, "PopUp").setActive(false); }

void DogNailCutterScene::onUpdate() {
    // The counter stays at 4 until the fifth nail is cut, so chek1 keeps the grid from reopening
    // and the cheer from repeating each frame; chek2 does the same at 8.
    if (nailCounter == 4 && !chek1) {
        chek1 = true;
        Log::info("StartPaint");
        must(Grid, "Grid").setActive(true);
        cheer(world());
    }
    if (nailCounter == 8 && !chek2) {
        chek2 = true;
        Log::info("StartPaint");
        must(Grid, "Grid").setActive(true);
        cheer(world());
    }
}

void DogNailCutterScene::GridBtnCalling(int temp) {
    // Kept for paintPaw, which runs much later. The same index is used for PaintBrush and
    // PaintSprite, so both lists must hold the colours in the same order; choosing again before
    // the grid closes simply replaces the colour.
    counter = temp;
    SceneObject& paint = must(Paint, "Paint");
    paint.get<SpriteRenderer>().sprite = entry(PaintBrush, temp, "PaintBrush");
    Animator& anim = paint.get<Animator>();
    anim.setEnabled(true);
    anim.rebind();
    must(NextBtn, "NextBtn").setActive(true);
    SceneObject& painted = must(PaintedNAils, "PaintedNAils");
    for (int i = 0; i < painted.childCount(); ++i)
        painted.child(i).get<SpriteRenderer>().sprite = entry(PaintSprite, temp, "PaintSprite");
}

void DogNailCutterScene::GridMovingBAck() {
    Log::info("GridMovingBack");
    SceneObject& paint = must(Paint, "Paint");
    // The animator goes off before dragging is allowed, so that it does not drive the brush
    // against the finger.
    paint.get<Animator>().setEnabled(false);
    paint.get<DragTool>().AllowToDrag = true;
    must(NextBtn, "NextBtn").setActive(false);
    must(Grid, "Grid").setActive(false);
}

// Gives the nails of the puppy's own paw the colour last stored by GridBtnCalling, and sets their
// scale to suit the painted picture.
void DogNailCutterScene::paintPaw(SceneObject& nails) {
    for (int i = 0; i < nails.childCount(); ++i) {
        SceneObject& nail = nails.child(i);
        nail.get<SpriteRenderer>().sprite = entry(PaintSprite, counter, "PaintSprite");
        nail.transform().setLocalScale(kPaintedNailScale);
    }
}

void DogNailCutterScene::Paintcomplte() {
    slide(tweens(), must(Paint, "Paint"), kBrushRest);
    cheer(world());
    // The first paw is painted with the counter at 4 and the second with it at 8, so 5 or more
    // means the second paw and the end of the visit.
    if (nailCounter >= 5) {
        paintPaw(must(Nail2, "Nail2"));
        must(NextSceneBtn, "NextSceneBtn").setActive(true);
    } else {
        paintPaw(must(Nail1, "Nail1"));
    }
    callLater("calling", 1.0f);
}

void DogNailCutterScene::calling() {
    must(Magnifieingbg, "Magnifieingbg").setActive(false);
    MakeBTnTrue();
}

// After the last paw the cutter stays off: pressing it again would open a paw that can never
// be closed.
void DogNailCutterScene::MakeBTnTrue() {
    // After the first paw the counter is 4 and the cutter comes back on; after the second it is 8
    // and this returns.
    if (nailCounter >= kNailsPerVisit) return;
    must(world().find("Cutter")).get<Button>().setEnabled(true);
}

void DogNailCutterScene::NExtSceneCAlling() {
    settings().setInt("Button3", 1);
    loadThroughLoadingScreen(scenes(), 1);
}

void DogNailCutterScene::describe(ClassInfo<DogNailCutterScene>& c) {
    // Registers the reset of the static counter, which no single scene object owns.
    ClassState::add(&DogNailCutterScene::resetClassState);
    c.loads(kLoadingScene, 1)
        .field("Magnifieingbg", &DogNailCutterScene::Magnifieingbg)
        .field("Paw", &DogNailCutterScene::Paw)
        .field("Grid", &DogNailCutterScene::Grid)
        .field("PaintBrush", &DogNailCutterScene::PaintBrush)
        .field("PaintSprite", &DogNailCutterScene::PaintSprite)
        .field("Paint", &DogNailCutterScene::Paint)
        .field("PaintedNAils", &DogNailCutterScene::PaintedNAils)
        .field("NextBtn", &DogNailCutterScene::NextBtn)
        .field("NextSceneBtn", &DogNailCutterScene::NextSceneBtn)
        .field("Nail1", &DogNailCutterScene::Nail1)
        .field("Nail2", &DogNailCutterScene::Nail2)
        .field("PopUp", &DogNailCutterScene::PopUp)
        .op("CutterBtn", &DogNailCutterScene::CutterBtn)
        .op("Closepop", &DogNailCutterScene::Closepop)
        .op("GridBtnCalling", &DogNailCutterScene::GridBtnCalling)
        .op("GridMovingBAck", &DogNailCutterScene::GridMovingBAck)
        .op("Paintcomplte", &DogNailCutterScene::Paintcomplte)
        .op("calling", &DogNailCutterScene::calling)
        .op("MakeBTnTrue", &DogNailCutterScene::MakeBTnTrue)
        .op("NExtSceneCAlling", &DogNailCutterScene::NExtSceneCAlling)
        .needs("Cutter", "Trimer", "ButtonClick", "particless");
}

// Switches the boxes of the listed nails. A trimmed nail has lost its box, so switching on again
// after a cut does not make it tappable.
void CutNail::setOthers(bool on) {
    for (SceneObject* n : allNailsRef)
        if (n)
            if (auto* box = n->tryGet<BoxCollider2D>()) box->setEnabled(on);
}

// The enlarged tap areas of neighbouring nails overlap: the press goes to the nail nearest the
// finger among those whose tap area it falls in, not to whichever area happens to lie on top.
CutNail* CutNail::nearestToFinger() {
    const Vec2 finger = input().mousePosition();
    const Vec2 w = mainCamera().screenToWorldPoint({finger.x, finger.y, 0}).xy();
    CutNail* best = nullptr;
    float bestDistance = 0;
    for (SceneObject* n : allNailsRef) {
        if (!n || n->destroying() || n->tag() != "Nail") continue;
        auto* box = n->tryGet<BoxCollider2D>();
        auto* cut = n->tryGet<CutNail>();
        // A box that trim has marked for destruction may still be found on its nail, so it is
        // ruled out here along with disabled ones.
        if (!box || !box->enabled() || box->destroying() || !cut || !box->containsPoint(w)) continue;
        const Vec2 d = n->transform().position().xy() - w;
        // Squared distances order the nails just as true ones do: offsets of (0.3, 0.4) and (0.6,
        // 0) give 0.25 and 0.36, and the first nail wins. On a tie the earlier list entry stays.
        const float distance = d.x * d.x + d.y * d.y;
        if (!best || distance < bestDistance) best = cut, bestDistance = distance;
    }
    return best;
}

void CutNail::onPress() {
    // Calls trim rather than onPress on the other nail, so the search is not run twice. With no
    // candidate, or with this nail the nearest, the press stays here.
    if (CutNail* nearest = nearestToFinger(); nearest && nearest != this) return nearest->trim();
    trim();
}

void CutNail::trim() {
    if (object().tag() != "Nail") return;
    // The box goes first and the other nails are switched off next, so no further nail can be
    // started until the trimmer is back and each nail is counted once.
    destroy(must(object().tryGet<BoxCollider2D>(), "BoxCollider2D of the nail"));
    setOthers(false);
    SceneObject& trimmer = must(world().find("Trimer"));
    const Vec3 at = transform().position();
    // A nail at (2, 1) sends the trimmer to (1.6, 0.5). The steps are nested so that each starts
    // when the one before ends: 0.5 s there, 0.3 s wait, 0.2 s shrink and 0.5 s back, 1.5 s in
    // all.
    tweens().move(trimmer, {at.x + kTrimmerOffset.x, at.y + kTrimmerOffset.y, 0}, 0.5f).onComplete([this, &trimmer] {
        must(world().find("ButtonClick")).get<AudioSource>().play();
        tweens().scale(object(), kTrimmedScale, 0.2f).delay(0.3f).onComplete([this, &trimmer] {
            tweens().move(trimmer, kTrimmerRest, 0.5f).onComplete([this] {
                setOthers(true);
                // Counted only when the trimmer is at rest, so the grid does not open over a cut
                // still in progress.
                DogNailCutterScene::nailCounter += 1;
            });
        });
    });
}

void CutNail::describe(ClassInfo<CutNail>& c) { c.field("allNailsRef", &CutNail::allNailsRef).needs("Trimer", "ButtonClick"); }

} // namespace pc
