#include "platform/engine/FrameLoop.h"

#include "platform/app/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Host.h"

namespace pc {

bool FrameLoop::step() {
    if (engine_.app().quitRequested()) return false;
    if (limit_ >= 0 && (long long)frames_ >= limit_) return false;
    if (!host_.pollInput(engine_)) {
        engine_.app().quit();
        return false;
    }
    engine_.frame(host_.frameSeconds());
    ++frames_;
    host_.present(engine_);
    if (after_) after_();
    return !engine_.app().quitRequested();
}

} // namespace pc
