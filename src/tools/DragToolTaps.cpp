// The drag tool under easy touch: picked up by a tap, working by itself after a tap on its target.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "flow/parents/ParentsSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/FrameClock.h"
#include "tools/DragTool.h"
#include "tools/TapStroke.h"

namespace pc {
namespace {

// A tap area at least `least` wide and high, about the same centre.
Rect atLeast(Rect r, float least) {
    if (r.w < least) r.x -= (least - r.w) * 0.5f, r.w = least;
    if (r.h < least) r.y -= (least - r.h) * 0.5f, r.h = least;
    return r;
}

} // namespace

bool DragTool::easyTouch() const { return parents::switchedOn(settings(), parents::kEasyTouch); }

bool DragTool::anyWorking(const World& world) {
    for (auto& o : world.objects())
        if (auto* t = o->tryGet<DragTool>(); t && t->working()) return true;
    return false;
}

bool DragTool::anotherHeld() const {
    for (auto& o : world().objects())
        if (auto* t = o->tryGet<DragTool>(); t && t != this && t->held_ && !t->working()) return true;
    return false;
}

void DragTool::onCreate() {
    if (!easyTouch()) return;
    auto* box = object().tryGet<BoxCollider2D>();
    if (!box) return;
    const Vec3 scale = transform().lossyScale();
    const auto least = [](float s) { return s != 0 ? kMinTarget / std::fabs(s) : 0.0f; };
    box->size = {std::max(box->size.x, least(scale.x)), std::max(box->size.y, least(scale.y))};
}

void DragTool::onDisable() {
    if (taps_ == Taps::None) return;
    endWiggle();
    taps_ = Taps::None;
    held_ = false;
    ++turn_;
}

SceneObject* DragTool::targetAt(Vec2 p) const {
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto& o : world().objects()) {
        if (o.get() == &object() || o->destroying() || !o->activeInHierarchy()) continue;
        auto* c = o->tryGet<Collider2D>();
        if (!c || !c->enabled() || !counts(*o)) continue;
        const Rect b = atLeast(c->worldBounds(), kMinTarget);
        if (!b.contains(p)) continue;
        const Vec2 d = b.center() - p;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < bestDistance) best = o.get(), bestDistance = distance;
    }
    return best;
}

void DragTool::pickUp() {
    taps_ = Taps::PickedUp;
    restAngles_ = transform().localEulerAngles();
    restScale_ = transform().localScale();
    transform().setPosition({pos.x, pos.y + kLift, pos.z});
    transform().setLocalScale({restScale_.x * kLiftScale, restScale_.y * kLiftScale, restScale_.z});
    // It waits in the hand quietly; the sound and the spray come back when it works.
    if (releaseStopsSound())
        if (AudioSource* s = toolSound()) s->stop();
    if (!quiet()) releaseEffect();
    Log::debug(className() + " \"" + object().name() + "\": picked up by a tap");
    startSequence(watchWhilePickedUp(++turn_), "easy touch");
}

void DragTool::endWiggle() {
    if (taps_ != Taps::PickedUp) return;
    transform().setLocalEulerAngles(restAngles_);
    transform().setLocalScale(restScale_);
    taps_ = Taps::None;
}

Sequence DragTool::watchWhilePickedUp(int turn) {
    const double since = time().time();
    for (;;) {
        co_await wait(0);
        if (turn != turn_ || taps_ != Taps::PickedUp) co_return;
        if (!AllowToDrag) {   // its controller took it meanwhile
            endWiggle();
            co_return;
        }
        const float swing = kWiggleDegrees * std::sin(2 * std::numbers::pi_v<float> * kWiggleHertz * float(time().time() - since));
        transform().setLocalEulerAngles({restAngles_.x, restAngles_.y, restAngles_.z + swing});
        Input& in = input();
        if (in.backPressed()) {
            in.claimBack();   // the back key's work here is putting the tool back, not leaving
            break;
        }
        if (!in.mouseButtonDown(0)) continue;
        // A press another tool took picks that one up instead, wherever it lies.
        if (SceneObject* target = anotherHeld() ? nullptr : targetAt(fingerWorldPoint().xy())) {
            work(*target);
            co_return;
        }
        break;   // a tap anywhere else
    }
    Log::debug(className() + " \"" + object().name() + "\": put back");
    putBack();
}

void DragTool::work(SceneObject& target) {
    endWiggle();
    taps_ = Taps::Working;
    held_ = true;   // held as a finger holds it, so every contact counts as in a drag
    const Rect to = target.get<Collider2D>().worldBounds();
    const Rect me = object().get<Collider2D>().worldBounds();
    const Vec3 here = transform().position();
    const Vec2 shift = to.center() - me.center();
    const TapStroke path = TapStroke::across(here, {here.x + shift.x, here.y + shift.y, 0}, to.w * 0.5f, me.w * 0.5f);
    if (pressPlaysSound())
        if (AudioSource* s = toolSound()) s->play();
    Log::debug(className() + " \"" + object().name() + "\": works on \"" + target.name() + "\" by itself");
    startSequence(stroke(path, ++turn_), "easy touch");
    if (!quiet()) pressEffect();
}

Sequence DragTool::stroke(TapStroke path, int turn) {
    const double since = time().time();
    for (;;) {
        co_await wait(0);
        if (turn != turn_ || taps_ != Taps::Working) co_return;
        // A step that completed took the tool: its own code moves it on from here.
        if (!AllowToDrag) {
            taps_ = Taps::None;
            held_ = false;
            co_return;
        }
        const float t = float(time().time() - since);
        if (path.finished(t)) break;
        transform().setPosition(path.at(t));
    }
    taps_ = Taps::None;
    putBack();
}

} // namespace pc
