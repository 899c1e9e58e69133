#include "autoplay/ScenePlayer.h"

#include "driver/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"

namespace pc {

SceneObject* PlayContext::visible(const std::string& name) const { return engine.world().find(name).object; }

bool PlayContext::usable(const std::string& name) const {
    SceneObject* o = visible(name);
    if (!o) return false;
    Button* b = o->tryGet<Button>();
    return b && b->enabled() && b->interactable;
}

std::string PlayContext::pause(float pacedSeconds) { return driver.wait(paced ? pacedSeconds : Driver::kFrame); }

} // namespace pc
