/*
 * Contact steps fade the drops out, the reverse of the showers, while press and release switch the
 * particles and act on the object's tweens.
 */
#include "tools/dryerDrag.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

void dryerDrag::pressEffect() { object().child(1).get<ParticleSystem>().play(); }
void dryerDrag::releaseEffect() { object().child(1).get<ParticleSystem>().stop(); }
void dryerDrag::afterPress() { tweens().kill(object()); }
void dryerDrag::beforeRelease() { tweens().restart(object()); }

void dryerDrag::contactStep(SceneObject&) {
    showLoading();
    playSoundIfSilent();
    lowerDrops(must(Alldrops, "Alldrops"));
    // Runs on each step, however far the drops have faded.
    growBar(LoadingBar, NextBtn);
}

void dryerDrag::describe(ClassInfo<dryerDrag>& c) { c.inherit<DropBarTool>(); }

} // namespace pc
