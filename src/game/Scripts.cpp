#include "game/Scripts.h"

#include "flow/GameManager.h"
#include "flow/parents/ParentsGate.h"
#include "flow/parents/ParentsSettings.h"
#include "flow/profiles/Profiles.h"
#include "platform/app/Application.h"

#include "platform/engine/EngineComponents.h"
#include "platform/data/Registry.h"
#include "platform/engine/AttachPhysics.h"
#include "platform/engine/Engine.h"

namespace pc {

void registerAllScripts(Registry& registry) {
    registerEngineComponents(registry);
    registerFlowScripts(registry);
    registerToolScripts(registry);
    registerActivityScripts(registry);
    registerDogHouseScripts(registry);
    registerMiniGameScripts(registry);
    registerPromotionScripts(registry);
    registerAdScripts(registry);
}

void attachGameSystems(Engine& engine) {
    attachPhysics(engine);
    // Each child's progress under its own keys, for every script that stores or reads one.
    profiles::install(engine.settings());
    // Play counts toward the parents' daily limit frame by frame, in every scene.
    engine.addFrameHook([&engine](float seconds) { GameManager::Instance().playTime.count(engine.settings(), seconds); });
    // The parents' sound switches and language hold from the first frame, whatever scene the game starts in.
    engine.app().addStartupHook([&engine] {
        parents::applySoundSwitches(engine);
        parents::applyLanguage(engine);
    });
    attachAdStartup(engine);
    // Links out of the game (the store page, a promotion) pass the parents' gate.
    engine.app().setLinkGate([&engine](const std::string& url, Application::LinkOpened opened) {
        return ParentsGate::openUrl(engine, url, std::move(opened));
    });
}

} // namespace pc
