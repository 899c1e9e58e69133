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

std::string PlayContext::tapAfterPause(std::string name, float pacedSeconds) {
    if (auto e = pause(pacedSeconds); !e.empty()) return e;
    return driver.tap(name);
}

std::string PlayContext::pressToHold(const std::string& name) {
    const size_t visit = driver.visit();
    if (auto e = driver.press(name); !e.empty()) return e;
    if (auto e = driver.sceneGone(visit); !e.empty()) return driver.lift(e);
    return {};
}

} // namespace pc
