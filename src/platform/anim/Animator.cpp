/*
 * Plays keyframed states by sampling the current state's tracks onto the animator's object and its
 * descendants each update, then calling the events whose time was passed. Loading a clip supplies
 * the states, and play() picks one by name and resets the time. The state pointer refers into the
 * clip that the animator shares, and it is null when the clip lacks the name; time then still
 * advances, but nothing is posed or fired.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/render/SpriteMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/CallbackBoundary.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/FrameClock.h"

namespace pc {

// Walks down one name at a time, so "Arm/Hand" finds the child Arm, then its child Hand. Empty
// parts are skipped, and among children of the same name the first one wins.
SceneObject* animationTarget(SceneObject& root, const std::string& path) {
    SceneObject* cur = &root;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        SceneObject* next = nullptr;
        for (int i = 0; i < cur->childCount() && !next; ++i)
            if (SceneObject* c = cur->tryChild(i); c && c->name() == part) next = c;
        if (!next) return nullptr;
        cur = next;
    }
    return cur;
}

// A scene that names a clip file that is missing or broken is refused when it is loaded.
static bool checkClip(const std::string& path, BindContext& ctx) {
    // With no path or no catalogue to ask, there is nothing to check and the field is accepted.
    if (path.empty() || !ctx.assets()) return true;
    std::string error;
    if (animationClip(*ctx.assets(), path, error)) return true;
    ctx.error(error);
    return false;
}

bool Animator::loadClip() {
    clip_.reset();
    if (clip.empty()) return true;
    std::string error;
    auto c = animationClip(service<AssetCatalogue>(), clip, error);
    if (!c) {
        Log::error("animator on \"" + object().name() + "\": " + error);
        return false;
    }
    // Names listed by the scene stay, and the clip's are added without duplicates. So hasState()
    // can be true for a state the clip does not hold.
    for (auto& s : c->states)
        if (std::find(states.begin(), states.end(), s.name) == states.end()) states.push_back(s.name);
    clip_ = std::move(c);
    return true;
}

bool Animator::hasState(const std::string& name) const {
    return std::find(states.begin(), states.end(), name) != states.end();
}

void Animator::play(const std::string& state) {
    current_ = state;
    stateTime_ = 0;
    state_ = clip_ ? clip_->find(state) : nullptr;
    fresh_ = true;
}

void Animator::rebind() { play(defaultState); }

void Animator::onCreate() {
    // The clip has to be loaded first, because play() looks the default state up in it. If loading
    // fails, the default state still becomes current, without a pose.
    loadClip();
    rebind();
}

void Animator::onUpdate() {
    const float before = stateTime_;
    const bool fresh = std::exchange(fresh_, false);
    stateTime_ += time().deltaTime();
    if (!state_) return;
    pose();
    // Events run after the pose, so their operations see this frame's positions. A fresh state
    // starts from -1 because the lower bound is exclusive: from 0, an event at time 0 would be
    // missed.
    fireEvents(fresh ? -1.0f : before, stateTime_);
}

void Animator::pose() {
    const AnimationState& s = *state_;
    float t = stateTime_;
    // With length 1, time 2.25 samples a looping state at 0.25 and holds any other at 1.
    if (s.loop) t = std::fmod(t, s.length);
    else t = std::min(t, s.length);
    for (const AnimationTrack& track : s.tracks) {
        // Looked up again each frame, so a child that is renamed or added later is picked up; a
        // track without a target is skipped.
        SceneObject* o = animationTarget(object(), track.path);
        if (!o) continue;
        using P = AnimationTrack::Property;
        if (track.property == P::Sprite) {
            const int k = track.spriteKey(t);
            if (k >= 0)
                if (auto* r = o->tryGet<SpriteRenderer>()) r->sprite = Sprite(track.sprites[size_t(k)]);
            continue;
        }
        const auto v = track.sample(t);
        switch (track.property) {
        case P::Position: o->transform().setLocalPosition({v[0], v[1], v[2]}); break;
        case P::Rotation: o->transform().setLocalEulerAngles({v[0], v[1], v[2]}); break;
        case P::Scale: o->transform().setLocalScale({v[0], v[1], v[2]}); break;
        case P::Color:
            if (auto* r = o->tryGet<SpriteRenderer>()) r->color = {v[0], v[1], v[2], v[3]};
            else if (auto* m = o->tryGet<SpriteMeshRenderer>()) m->color = {v[0], v[1], v[2], v[3]};
            break;
        case P::Sprite: break;
        }
    }
}

void Animator::fireEvents(float from, float to) {
    const AnimationState* s = state_;
    if (s->events.empty()) return;
    // Each event whose time lies in (from, to], once per pass through the state.
    auto fire = [&](float a, float b) {
        for (const AnimationEvent& e : s->events) {
            if (!(e.time > a && e.time <= b)) continue;
            Component* target = nullptr;
            for (auto& c : object().components())
                if (!c->destroying() && c->descriptor() && c->descriptor()->op(e.call)) {
                    target = c.get();
                    break;
                }
            if (!target) {
                Log::error("animator on \"" + object().name() + "\": no component has the event's operation '" + e.call + "'");
                continue;
            }
            world().host().callbacks().callOperation(*target, e.call, e.arg);
            if (state_ != s) return;  // the operation played another state
        }
    };
    if (!s->loop) {
        fire(from, std::min(to, s->length));
        return;
    }
    // A looping state: every pass from `from` to `to`, the start of each new pass included.
    const float len = s->length;
    // With length 1, from 0.9 to 1.2, k starts at 0: the first pass fires (0.9, 1], the second
    // (-1, 0.2], which includes events at time 0.
    int k = int(std::floor(std::max(from, 0.0f) / len));
    // At most 64 passes are handled per update; events of passes beyond that are dropped.
    for (int guard = 0; guard < 64; ++guard, ++k) {
        const float base = float(k) * len;
        if (to < base) break;
        fire(from >= base ? from - base : -1.0f, std::min(to - base, len));
        if (state_ != s) break;
    }
}

void Animator::describe(ClassInfo<Animator>& c) {
    c.field("defaultState", &Animator::defaultState).field("states", &Animator::states).field("clip", &Animator::clip, &checkClip);
}

} // namespace pc
