/*
 * Moves transforms and component channels from a start value to a target over time. The factory
 * methods fill in a Tween and hand it to make(), which stamps it with the scheduler's time; the
 * returned handle finds it again by id to adjust it. update() first finishes the tweens that have
 * ended, in order of their end, with the clock set to each end while its completion runs, and then
 * applies the rest at the new time. Killing or forgetting only sets the dead mark, and update()
 * erases marked tweens at its end, so the list does not shrink under a loop.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/CallbackBoundary.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Scheduler.h"

namespace pc {

TweenHandle& TweenHandle::ease(Ease e) {
    if (auto* t = runner_->find(id_)) t->ease = e;
    return *this;
}
TweenHandle& TweenHandle::delay(float seconds) {
    if (auto* t = runner_->find(id_)) t->delay = seconds < 0 ? 0 : seconds;
    // The end may have moved earlier than the bound update() worked out, so the bound is dropped
    // to force a fresh scan.
    runner_->nextEnd_ = -TweenRunner::kNever;
    return *this;
}
TweenHandle& TweenHandle::loops(int count) {
    // Any negative count is stored as -1, which repeats until killed and so never reaches
    // completion; 0 is taken as one run.
    if (auto* t = runner_->find(id_)) t->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    runner_->nextEnd_ = -TweenRunner::kNever;
    return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> action) {
    if (auto* t = runner_->find(id_)) t->done = std::move(action);
    return *this;
}
bool TweenHandle::alive() const { return runner_->find(id_) != nullptr; }
void TweenHandle::kill() {
    // The completion does not run for a killed tween, and the object stays at the value it had
    // reached.
    if (auto* t = runner_->find(id_)) t->dead = true;
}

// A dead tween is reported as missing although it is still in the list, so handle calls on it
// change nothing.
TweenRunner::Tween* TweenRunner::find(uint32_t id) {
    // Handles are used right after the tween is made, so search from the back.
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
        if (it->id == id) return it->dead ? nullptr : &*it;
    return nullptr;
}

TweenHandle TweenRunner::make(Tween t) {
    t.id = nextId_++;
    // Only the time is taken here. The start value is read in begin(), when the tween first takes
    // effect, so a delayed tween sets out from wherever the object is by then.
    t.begin = host_.scheduler().now();
    t.owner = host_.callbacks().caller();
    if (t.duration < 0) t.duration = 0;
    tweens_.push_back(std::move(t));
    nextEnd_ = -kNever;
    return TweenHandle(this, tweens_.back().id);
}

TweenHandle TweenRunner::transformTween(Kind kind, SceneObject& o, Vec3 to, float seconds) {
    Tween t{};
    t.kind = kind;
    t.object = &o;
    t.to[0] = to.x, t.to[1] = to.y, t.to[2] = to.z;
    t.duration = seconds;
    return make(std::move(t));
}

TweenHandle TweenRunner::move(SceneObject& o, Vec3 to, float seconds) { return transformTween(Kind::Position, o, to, seconds); }
TweenHandle TweenRunner::localMove(SceneObject& o, Vec3 to, float seconds) {
    return transformTween(Kind::LocalPosition, o, to, seconds);
}
TweenHandle TweenRunner::rotate(SceneObject& o, Vec3 to, float seconds) { return transformTween(Kind::Rotation, o, to, seconds); }
TweenHandle TweenRunner::scale(SceneObject& o, Vec3 to, float seconds) { return transformTween(Kind::Scale, o, to, seconds); }

TweenHandle TweenRunner::moveAxis(SceneObject& o, int axis, float to, float seconds) {
    TweenHandle h = transformTween(Kind::Axis, o, {to, 0, 0}, seconds);
    // make() has just appended this tween, so it is the last one. The target sits in the first
    // lane, the one read() and write() use for a single axis.
    tweens_.back().axis = static_cast<int8_t>(std::clamp(axis, 0, 2));
    return h;
}

TweenHandle TweenRunner::channel(Component& c, TweenChannel ch, const float* to, float seconds) {
    Tween t{};
    t.kind = Kind::Channel;
    t.component = &c;
    t.object = &c.object();
    t.ch = ch;
    // A tween has four lanes; those beyond the channel's size stay zero and apply() interpolates
    // them harmlessly from zero to zero.
    for (int i = 0; i < ch.size && i < 4; ++i) t.to[i] = to[i];
    t.duration = seconds;
    return make(std::move(t));
}

void TweenRunner::read(const Tween& t, float* v) const {
    Transform& tr = t.object->transform();
    Vec3 p;
    switch (t.kind) {
    case Kind::Position: p = tr.position(); break;
    case Kind::LocalPosition: p = tr.localPosition(); break;
    case Kind::Axis: {
        const Vec3 w = tr.position();
        v[0] = t.axis == 0 ? w.x : t.axis == 1 ? w.y : w.z;
        return;
    }
    case Kind::Rotation: p = tr.eulerAngles(); break;
    case Kind::Scale: p = tr.localScale(); break;
    case Kind::Channel: t.ch.read(t.ch.target, v); return;
    }
    v[0] = p.x, v[1] = p.y, v[2] = p.z;
}

void TweenRunner::write(Tween& t, const float* v) {
    Transform& tr = t.object->transform();
    switch (t.kind) {
    case Kind::Position: tr.setPosition({v[0], v[1], v[2]}); break;
    case Kind::LocalPosition: tr.setLocalPosition({v[0], v[1], v[2]}); break;
    case Kind::Axis: {
        // The other two axes come from the current position, so tweens on different axes of one
        // object can run together.
        Vec3 w = tr.position();
        (t.axis == 0 ? w.x : t.axis == 1 ? w.y : w.z) = v[0];
        tr.setPosition(w);
        break;
    }
    case Kind::Rotation: tr.setEulerAngles({v[0], v[1], v[2]}); break;
    case Kind::Scale: tr.setLocalScale({v[0], v[1], v[2]}); break;
    case Kind::Channel: t.ch.write(t.ch.target, v); break;
    }
}

void TweenRunner::begin(Tween& t) {
    t.started = true;
    read(t, t.from);
    if (t.kind == Kind::Rotation) {
        for (int i = 0; i < 3; ++i) {
            // Turns the shorter way round: from 350 to 10 the difference is -340, which becomes
            // 20, so the target is rewritten as 370 and the angle rises through 360.
            float d = std::fmod(t.to[i] - t.from[i], 360.0f);
            if (d > 180) d -= 360;
            if (d < -180) d += 360;
            t.to[i] = t.from[i] + d;
        }
    }
}

inline void TweenRunner::apply(Tween& t, double at) {
    // A tween of zero duration keeps this phase and lands on its target at once, without a
    // division by zero.
    float phase = 1;
    if (t.duration > 0) {
        double elapsed = at - t.startTime();
        if (elapsed >= t.duration && t.loops != 1) {
            // A looping tween restarts from its start value: count from the latest loop's start.
            const double whole = std::floor(elapsed / t.duration) * t.duration;
            // With a duration of 2, three loops and 4.5 seconds elapsed, whole is 4: begin moves
            // on by 4, one loop is left, and the phase is 0.5 / 2 = 0.25. Adding 0.5 rounds the
            // quotient to the nearest count before the cast cuts it.
            t.begin += whole;
            if (t.loops > 1) t.loops -= int(whole / t.duration + 0.5);
            elapsed -= whole;
        }
        phase = static_cast<float>(elapsed / t.duration);
    }
    // The default ease inline: most tweens use it, and this runs for every tween every frame.
    const float e = t.ease == Ease::OutQuad && phase > 0 && phase < 1 ? -phase * (phase - 2) : applyEase(t.ease, phase);
    // All four lanes at once (unused ones are zero): cheaper than a loop of the tween's size.
    float v[4];
    // From 10 to 20 with OutQuad at phase 0.5, e is 0.75 and the lane becomes 17.5.
    for (int i = 0; i < 4; ++i) v[i] = t.from[i] + (t.to[i] - t.from[i]) * e;
    // The common kind written here, inline; the others through write().
    if (t.kind == Kind::Position) t.object->transform().setPosition({v[0], v[1], v[2]});
    else write(t, v);
}

void TweenRunner::update(double until) {
    Scheduler& clock = host_.scheduler();
    // Completions first, earliest end first; a completion may add tweens that end in time too.
    // The scan is skipped while no tween can have ended (nextEnd_ is a lower bound).
    for (; until >= nextEnd_;) {
        size_t best = tweens_.size();
        for (size_t i = 0; i < tweens_.size(); ++i) {
            const Tween& t = tweens_[i];
            if (t.dead || t.loops < 0 || t.endTime() > until) continue;
            // The strict comparison lets the tween made first win when two end together.
            if (best == tweens_.size() || t.endTime() < tweens_[best].endTime()) best = i;
        }
        if (best == tweens_.size()) break;
        Tween& t = tweens_[best];
        anyDead_ = true;
        // A short tween can start and end between two updates; begin() is still needed, as it
        // adjusts a rotation's target.
        if (!t.started) begin(t);
        write(t, t.to);
        // Marked before the completion runs, so the next pass skips it and its handle already
        // reports it as not alive.
        t.dead = true;
        const double end = t.endTime();
        // The completion may add tweens and so move the list's elements; what is needed later is
        // taken out of t first.
        auto done = std::move(t.done);
        Component* owner = t.owner;
        if (!done) continue;
        // A tween made by the completion begins at this end, not at until. With until at 5.0 and
        // an end at 4.2, a follow-up of 0.5 seconds ends at 4.7 and is finished by this same loop.
        clock.setNow(end);
        if (owner) {
            host_.callbacks().invoke(*owner, "tween completion", done);
        } else {
            try {
                done();
            } catch (const Missing& m) {
                Log::debug("a tween completion ended early: missing " + m.missing());
            }
        }
    }
    clock.setNow(until);
    // The bound is rebuilt from the tweens still alive; endless ones do not count towards it.
    nextEnd_ = kNever;
    for (auto& t : tweens_) {
        if (t.dead) {
            anyDead_ = true;
            continue;
        }
        if (t.loops >= 0 && t.endTime() < nextEnd_) nextEnd_ = t.endTime();
        if (until < t.startTime()) continue;
        if (!t.started) begin(t);
        apply(t, until);
    }
    if (anyDead_)
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }), tweens_.end());
    anyDead_ = false;
}

int TweenRunner::kill(SceneObject& o) {
    int n = 0;
    // Channel tweens also carry the object but are left running; they are killed through their
    // component.
    for (auto& t : tweens_)
        if (!t.dead && t.object == &o && t.kind != Kind::Channel) t.dead = true, ++n;
    return n;
}

int TweenRunner::kill(Component& c) {
    int n = 0;
    for (auto& t : tweens_)
        if (!t.dead && t.component == &c) t.dead = true, ++n;
    return n;
}

int TweenRunner::restart(SceneObject& o) {
    int n = 0;
    const double now = host_.scheduler().now();
    for (auto& t : tweens_) {
        if (t.dead || t.object != &o || t.kind == Kind::Channel) continue;
        if (t.started) write(t, t.from);
        // begin() will read the start value again, which is the one just written back.
        t.started = false;
        t.begin = now;
        nextEnd_ = -kNever;
        ++n;
    }
    return n;
}

size_t TweenRunner::count() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

int TweenRunner::countOn(const SceneObject& o) const {
    // Channel tweens on the object's components count here, unlike in kill() for an object.
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return !t.dead && t.object == &o; }));
}

bool TweenRunner::isMoving(const SceneObject& o) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
        // A tween still waiting out its delay counts as moving too.
        return !t.dead && t.object == &o && (t.kind == Kind::Position || t.kind == Kind::LocalPosition || t.kind == Kind::Axis);
    });
}

void TweenRunner::forgetObject(SceneObject& o) {
    // Channels are included, since read() and write() reach for the object's transform whatever
    // the kind.
    for (auto& t : tweens_)
        if (t.object == &o) t.dead = true;
}

void TweenRunner::forgetComponent(Component& c) {
    for (auto& t : tweens_) {
        if (t.component == &c) t.dead = true;
        // A tween this component started on something else runs on, but without its completion.
        if (t.owner == &c) t.owner = nullptr, t.done = nullptr;
    }
}

} // namespace pc
