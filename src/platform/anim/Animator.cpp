#include "platform/anim/Animator.h"

#include "platform/scene/Engine.h"
#include "platform/time/FrameClock.h"

namespace pc {

void Animator::play(const std::string& state) {
    current_ = state;
    stateTime_ = 0;
}

void Animator::rebind() { play(defaultState); }

void Animator::onCreate() { rebind(); }

void Animator::onUpdate() { stateTime_ += engine().clock().deltaTime(); }

void Animator::describe(ClassInfo<Animator>& c) {
    c.field("defaultState", &Animator::defaultState).field("states", &Animator::states).field("clip", &Animator::clip);
}

} // namespace pc
