/*
 * Blinks a skinned mesh sprite through a sequence that ends by starting its successor, so it
 * repeats without a loop.
 */
#include "flow/BlinkEffect.h"

#include "platform/core/Random.h"
#include "platform/render/SpriteMeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace pc {

void BlinkEffect::onStart() { startSequence(blink(), "blink"); }

Sequence BlinkEffect::blink() {
    object().get<SpriteMeshRenderer>().color = {1, 1, 1, 0};
    // Kept in a member so waitInProgress() can report it while the sequence is suspended.
    time = random().range(0.0f, 1.0f);
    co_await wait(time);
    object().get<SpriteMeshRenderer>().color = {1, 1, 1, 1};
    time = random().range(0.0f, 1.0f);
    co_await wait(time);
    startSequence(blink(), "blink");
}

void BlinkEffect::describe(ClassInfo<BlinkEffect>&) {}

} // namespace pc
