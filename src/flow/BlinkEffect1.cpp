/*
 * Switches a sprite between hidden and shown with a sequence that starts itself again after its
 * second wait.
 */
#include "flow/BlinkEffect1.h"

#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace pc {

void BlinkEffect1::onStart() { startSequence(blink(), "blink"); }

Sequence BlinkEffect1::blink() {
    object().get<SpriteRenderer>().color = {1, 1, 1, 0};
    time = random().range(0.0f, 1.0f);
    co_await wait(time);
    object().get<SpriteRenderer>().color = {1, 1, 1, 1};
    // A fresh draw: 0.3 and then 0.8 hide the sprite for about 0.3 s and show it for about 0.8 s.
    time = random().range(0.0f, 1.0f);
    co_await wait(time);
    startSequence(blink(), "blink");
}

void BlinkEffect1::describe(ClassInfo<BlinkEffect1>&) {}

} // namespace pc
