/*
 * Turns finger events into movement of the tool, and physics contacts into calls of the derived
 * tool's hooks. A press records pos, OffSet and the finger's point, drags move the tool by them,
 * and a release either picks it up or goes through putBack, which undoes the press. Contacts run
 * beside this: a begin restarts the travel measure, and each stay feeds scrub before contactStep.
 * Clearing AllowToDrag in lockOn cuts the finger off, so a tool's own tween can move it
 * undisturbed.
 */
#include "tools/DragTool.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "flow/feedback/PointingHand.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace pc {

Vec3 DragTool::fingerWorldPoint() const {
    const Vec2 finger = input().mousePosition();
    return mainCamera().screenToWorldPoint({finger.x, finger.y, screenPoint.z});
}

void DragTool::onPress() {
    if (!AllowToDrag || anyWorking(world())) return;
    // Pressed again while picked up: it starts from where it rested, as a fresh press.
    if (pickedUp()) putBack();
    held_ = true;
    pos = transform().position();
    const Vec3 w = fingerWorldPoint();
    // Keeps the grabbed spot under the finger: tool at x 2, finger at 1.5 gives 0.5, so a finger
    // at 3 puts the tool at 3.5.
    OffSet = pos - w;
    pressPoint_ = w;
    drift_ = 0;
    raiseRenderers(+kHeldOrderRaise);
    must(world().find("Click")).get<AudioSource>().play();
    if (pressPlaysSound())
        if (AudioSource* s = toolSound()) s->play();
    const Vec3 target = must(SecondObject, "SecondObject").transform().position();
    SceneObject& hand = must(indication(), "Indication");
    hand.transform().setPosition({target.x, target.y + 1, 0});
    handPlacedOver(hand, SecondObject);
    if (!quiet()) pressEffect();
    afterPress();
}

void DragTool::onDrag() {
    if (!AllowToDrag || !held_ || working()) return;
    const Vec3 w = fingerWorldPoint();
    const Vec3 d = w - pressPoint_;
    // The farthest distance counts, not the last, so a finger that wanders off and comes back is
    // not taken for a tap.
    drift_ = std::max(drift_, std::sqrt(d.x * d.x + d.y * d.y));
    transform().setPosition({w.x + OffSet.x, w.y + OffSet.y, 0});
}

void DragTool::onRelease() {
    if (working()) return;   // the finger that tapped the target lifts; the stroke goes on
    // Cleared even when the tool was locked during the drag; the return below then keeps putBack
    // from pulling it out of its own movement.
    const bool held = std::exchange(held_, false);
    if (!AllowToDrag || !held) return;
    if (drift_ < kTapSlop && easyTouch()) {
        pickUp();
        return;
    }
    putBack();
}

void DragTool::putBack() {
    // Restores rotation and scale, and does so only while taps_ is still PickedUp, so the state
    // must not be reset before this call.
    endWiggle();
    held_ = false;
    beforeRelease();
    transform().setPosition(pos);
    // The raise is relative, so each +100 of a press needs exactly one -100; pickUp leaves it on
    // until the tool is put back.
    raiseRenderers(-kHeldOrderRaise);
    if (releaseStopsSound())
        if (AudioSource* s = toolSound()) s->stop();
    const Vec3 here = transform().position();
    SceneObject& hand = must(indication(), "Indication");
    hand.transform().setPosition({here.x, here.y + 1, 0});
    handPlacedOver(hand, &object());
    if (!quiet()) releaseEffect();
}

void DragTool::pressEffect() { object().child(0).get<ParticleSystem>().play(); }
void DragTool::releaseEffect() { object().child(0).get<ParticleSystem>().stop(); }

bool DragTool::counts(SceneObject& other) const { return other.name() == must(SecondObject, "SecondObject").name(); }

void DragTool::onTriggerBegin(SceneObject& other) {
    if (!counts(other)) return;
    scrubFrom_ = transform().position();
    scrubbed_ = 0;
    newContact(other);
}

void DragTool::onTriggerStay(SceneObject& other) {
    if (!counts(other)) return;
    ++contactSteps_;
    scrub(other);
    // Asked after scrub, because the newContact it may call can disable this tool.
    if (enabled()) contactStep(other);
}

void DragTool::scrub(SceneObject& other) {
    const Vec3 here = transform().position();
    const Vec3 d = here - scrubFrom_;
    // Updated even when no finger holds the tool, so distance covered by a tween is not added to
    // the next drag.
    scrubFrom_ = here;
    if (!held_ || !AllowToDrag) return;   // only a finger's travel scrubs
    scrubbed_ += std::sqrt(d.x * d.x + d.y * d.y);
    if (scrubbed_ < kScrubStretch) return;
    // The surplus is dropped: steps of 0.4 reach 1.2 on the third, count once, and start again
    // from 0.
    scrubbed_ = 0;
    newContact(other);
}

void DragTool::onTriggerEnd(SceneObject& other) { contactEnded(other); }

void DragTool::raiseRenderers(int delta) {
    // The tool itself, then its active descendants; an inactive child hides its whole subtree.
    std::vector<SceneObject*> stack{&object()};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components()) {
            if (c->destroying()) continue;
            if (auto* r = dynamic_cast<Renderer*>(c.get())) r->sortingOrder += delta;
            else if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) p->sortingOrder += delta;
        }
        for (int i = o->childCount() - 1; i >= 0; --i)
            if (SceneObject* k = o->tryChild(i); k && k->activeInHierarchy()) stack.push_back(k);
    }
}

void DragTool::fadeSprite(SceneObject& o, float delta) {
    SpriteRenderer& r = o.get<SpriteRenderer>();
    r.color = {1, 1, 1, r.color.a + delta};
}

// Child 0 sets the pace and the others copy its alpha, whatever their own was. Nothing is clamped:
// 0.95 passes the test and becomes 1.05, and the next call returns false.
bool DragTool::raiseDrops(SceneObject& drops) {
    const float a = drops.child(0).get<SpriteRenderer>().color.a;
    if (!(a < 1.0f)) return false;
    for (int i = 0; i < drops.childCount(); ++i) drops.child(i).get<SpriteRenderer>().color = {1, 1, 1, a + kDropStep};
    return true;
}

bool DragTool::lowerDrops(SceneObject& drops) {
    const float a = drops.child(0).get<SpriteRenderer>().color.a;
    if (!(a > 0.0f)) return false;
    for (int i = 0; i < drops.childCount(); ++i) drops.child(i).get<SpriteRenderer>().color = {1, 1, 1, a - kDropStep};
    return true;
}

// The step that fills the bar still returns false: a width of 2.865 grows to 2.875, and only the
// next call shows the button and returns true. A null next therefore matters only once the bar is
// full.
bool DragTool::growBar(SceneObject* bar, SceneObject* next) {
    SpriteRenderer& r = must(bar, "LoadingBar").get<SpriteRenderer>();
    const Vec2 s = r.drawSize();
    if (s.x < kBarFull) {
        r.setSize({s.x + kBarStep, s.y});
        if (Log::debugEnabled() && !(s.x + kBarStep < kBarFull))
            Log::debug(className() + " \"" + object().name() + "\": bar full at contact step " +
                       std::to_string(contactSteps_) + " (width " + std::to_string(s.x + kBarStep) + ")");
        return false;
    }
    SceneObject& n = must(next, "NextBtn");
    if (Log::debugEnabled() && !n.activeSelf())
        Log::debug(className() + " \"" + object().name() + "\": next button \"" + n.name() + "\" shown at contact step " +
                   std::to_string(contactSteps_));
    n.setActive(true);
    return true;
}

void DragTool::lockOn(SceneObject& target) {
    Log::info(target.name());
    AllowToDrag = false;
}

// The pointer may be dangling, so it is only compared until a live object matches it; the id then
// rules out a new object at the same address.
bool DragTool::stillExists(const SceneObject* o, uint64_t id) const {
    for (auto& p : world().objects())
        if (p.get() == o) return !o->destroying() && o->id() == id;
    return false;
}

void DragTool::setOwnCollider(bool on) { object().get<BoxCollider2D>().setEnabled(on); }

void callController(World& world, const char* operation) {
    SceneObject& bg = must(world.find("bg"));
    for (auto& c : bg.components()) {
        const ClassDescription* d = c->descriptor();
        if (c->destroying() || !d) continue;
        // The first component on "bg" that has the operation gets the call, and later ones are not
        // asked.
        if (const OpDesc* op = d->op(operation)) {
            // Called directly, so a lookup failing in the controller ends this handler too.
            op->call(*c, OpArg{});
            return;
        }
    }
    throw Missing(std::string("operation ") + operation + " on \"bg\"");
}

void DragTool::describe(ClassInfo<DragTool>& c) {
    c.field("pos", &DragTool::pos)
        .field("OffSet", &DragTool::OffSet)
        .field("screenPoint", &DragTool::screenPoint)
        .field("AllowToDrag", &DragTool::AllowToDrag)
        .field("SecondObject", &DragTool::SecondObject)
        .needs("Click");
}

} // namespace pc
