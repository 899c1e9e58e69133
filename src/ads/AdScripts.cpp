/*
 * Registers AdCalls under its own name, hands the class-wide resets of GameConstants and
 * VornAdHandler to ClassState, and adds a startup hook that passes the application to
 * VornAdHandler::RunOnStart.
 */
#include "ads/AdCalls.h"
#include "ads/GameConstants.h"
#include "ads/VornAdHandler.h"
#include "game/Scripts.h"
#include "platform/app/Application.h"
#include "platform/core/ClassState.h"
#include "platform/data/Registry.h"
#include "platform/engine/Engine.h"

namespace pc {

void registerAdScripts(Registry& r) {
    r.add<AdCalls>("AdCalls");
    ClassState::add(&GameConstants::resetClassState);
    ClassState::add(&VornAdHandler::resetClassState);
}

void attachAdStartup(Engine& engine) {
    Application& app = engine.app();
    app.addStartupHook([&app] { VornAdHandler::RunOnStart(app); });
}

} // namespace pc
