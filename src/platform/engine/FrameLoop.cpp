/*
 * Runs one frame per step() call, from polling the host to presenting, and times the whole of it.
 */
#include "platform/engine/FrameLoop.h"

#include <chrono>

#include "platform/app/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Host.h"
#include "platform/scene/SceneManager.h"

namespace pc {
namespace {

// A steady clock, so changes to the system time cannot distort the measured intervals.
double nowSeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

} // namespace

bool FrameLoop::step() {
    if (engine_.app().quitRequested()) return false;
    if (limit_ >= 0 && (long long)frames_ >= limit_) return false;
    const SceneManager& scenes = engine_.scenes();
    // The history size is passed before and after the frame because endOfFrame() may apply a scene
    // load in between.
    times_.frameStarted(nowSeconds(), scenes.activeIndex(), scenes.history().size());
    if (!host_.pollInput(engine_)) {
        engine_.app().quit();
        return false;
    }
    engine_.frame(host_.frameSeconds());
    ++frames_;
    host_.present(engine_);
    times_.frameEnded(nowSeconds(), scenes.history().size(), !host_.skippedLastFrame());
    if (after_) after_();
    return !engine_.app().quitRequested();
}

} // namespace pc
