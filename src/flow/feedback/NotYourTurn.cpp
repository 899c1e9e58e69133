/*
 * Answers a tap that no usable button takes with a tone and a short wobble that returns to the
 * starting angle.
 */
#include "flow/feedback/NotYourTurn.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace pc {

void NotYourTurn::onPress() {
    const Button* b = object().tryGet<Button>();
    if (b && b->enabled() && b->interactable) return;   // its turn: the button answers
    if (Tone) Tone->play();
    if (!wobbling_) startSequence(wobble(), "wobble");
}

Sequence NotYourTurn::wobble() {
    wobbling_ = true;
    // Taken at rest, since onPress starts no second wobble meanwhile. With 10 degrees the offsets
    // are 10, -10, 6, -6 and 3, held 0.06 seconds each.
    const Vec3 home = transform().localEulerAngles();
    for (float k : {1.0f, -1.0f, 0.6f, -0.6f, 0.3f}) {
        transform().setLocalEulerAngles({home.x, home.y, home.z + k * WobbleDegrees});
        co_await wait(0.06f);
    }
    transform().setLocalEulerAngles(home);
    wobbling_ = false;
}

void NotYourTurn::describe(ClassInfo<NotYourTurn>& c) {
    c.field("Tone", &NotYourTurn::Tone).field("WobbleDegrees", &NotYourTurn::WobbleDegrees);
}

} // namespace pc
