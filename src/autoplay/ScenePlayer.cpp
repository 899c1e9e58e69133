#include "autoplay/ScenePlayer.h"

#include "driver/Moves.h"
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

PlayerMove PlayContext::pause(float pacedSeconds) { co_return co_await moves.wait(paced ? pacedSeconds : Moves::kFrame); }

PlayerMove PlayContext::tapAfterPause(std::string name, float pacedSeconds) {
    if (auto e = co_await pause(pacedSeconds); !e.empty()) co_return e;
    co_return co_await moves.tap(name);
}

PlayerMove PlayContext::pressToHold(std::string name) {
    const size_t visit = moves.visit();
    if (auto e = co_await moves.press(name); !e.empty()) co_return e;
    if (auto e = moves.sceneGone(visit); !e.empty()) co_return co_await moves.lift(e);
    co_return "";
}

} // namespace pc
